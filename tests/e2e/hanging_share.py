#!/usr/bin/python3
"""A small file system that behaves like a network share that stopped answering: mounted with
FUSE at MOUNTPOINT, it serves a.txt, hang.bin, slow-name.txt and z.txt, and a read of hang.bin
past its first MiB waits for as long as the file CONTROL/release does not exist; so does a look
at slow-name.txt's attributes while CONTROL/hold-names exists, and every such look is written to
CONTROL/callers with the thread that made it. While a read or a look waits, the file
CONTROL/held exists. Writes "ready" to CONTROL/state once mounted. (The file system's loop holds
the main thread, where Python would run a signal handler: hence files, not signals.)

Usage: hanging_share.py MOUNTPOINT CONTROL"""
import errno
import os
import stat
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations, fuse_get_context

HELD_AFTER = 1 << 20


def contents():
    pattern = bytes(range(251))
    big = (pattern * (3 * HELD_AFTER // len(pattern) + 1))[: 3 * HELD_AFTER]
    return {"a.txt": b"alpha on the share\n", "hang.bin": big, "slow-name.txt": b"slow name\n",
            "z.txt": b"omega on the share\n"}


FILES = contents()


class HangingShare(Operations):
    def __init__(self, control):
        self.control = control
        self.waiting = 0
        self.lock = threading.Lock()
        self.started = time.time()

    def getattr(self, path, fh=None):
        if path == "/slow-name.txt":
            self._log_caller(path)
            if os.path.exists(os.path.join(self.control, "hold-names")):
                self._wait_for_release()
        if path == "/":
            return dict(st_mode=stat.S_IFDIR | 0o755, st_nlink=2, st_ctime=self.started,
                        st_mtime=self.started, st_atime=self.started)
        data = FILES.get(path[1:])
        if data is None:
            raise FuseOSError(errno.ENOENT)
        return dict(st_mode=stat.S_IFREG | 0o444, st_nlink=1, st_size=len(data),
                    st_ctime=self.started, st_mtime=self.started, st_atime=self.started)

    def readdir(self, path, fh):
        return [".", ".."] + sorted(FILES)

    def open(self, path, flags):
        if path[1:] not in FILES:
            raise FuseOSError(errno.ENOENT)
        return 0

    def read(self, path, size, offset, fh):
        data = FILES[path[1:]]
        if path == "/hang.bin" and offset + size > HELD_AFTER:
            self._wait_for_release()
        return data[offset: offset + size]

    def _log_caller(self, path):
        # The kernel names the thread that asked: which of a program's threads looks at a name.
        uid, gid, tid = fuse_get_context()
        try:
            with open("/proc/%d/status" % tid) as f:
                tgid = [l.split()[1] for l in f if l.startswith("Tgid:")][0]
            with open("/proc/%d/comm" % tid) as f:
                comm = f.read().strip()
        except OSError:
            tgid, comm = "?", "?"
        with open(os.path.join(self.control, "callers"), "a") as f:
            f.write("%s tid %d tgid %s %s\n" % (path, tid, tgid, comm))

    def _wait_for_release(self):
        release = os.path.join(self.control, "release")
        if os.path.exists(release):
            return
        self._mark(+1)
        try:
            while not os.path.exists(release):
                time.sleep(0.02)
        finally:
            self._mark(-1)

    def _mark(self, change):
        with self.lock:
            self.waiting += change
            held = os.path.join(self.control, "held")
            if self.waiting > 0:
                open(held, "w").close()
            elif os.path.exists(held):
                os.remove(held)


def main():
    mountpoint, control = sys.argv[1], sys.argv[2]
    share = HangingShare(control)

    def announce():
        while not os.path.ismount(mountpoint):
            time.sleep(0.05)
        with open(os.path.join(control, "state"), "w") as f:
            f.write("ready")

    threading.Thread(target=announce, daemon=True).start()
    FUSE(share, mountpoint, foreground=True, nothreads=False, ro=True, allow_other=True,
         attr_timeout=0, entry_timeout=0)


if __name__ == "__main__":
    main()
