"""The hanging share (hanging_share.py) mounted for a run of the end-to-end tests, and what the
tests ask of it: whether a read waits, and to let the waiting reads go or hold them again."""
import os
import shutil
import subprocess
import time

import expected
import waits

HERE = os.path.dirname(os.path.abspath(__file__))


def cannot_mount():
    """Why no share can be mounted here; None where it can."""
    if not os.path.exists("/dev/fuse"):
        return "no /dev/fuse on this machine"
    probe = subprocess.run(["/usr/bin/python3", "-c", "import fusepy"], capture_output=True)
    if probe.returncode != 0:
        return "no python3-fusepy (scripts/setup installs it)"
    return None


class HangingShare:
    def __init__(self, folder):
        self.mountpoint = os.path.join(folder, "share")
        self.control = os.path.join(folder, "share-control")
        self.process = None

    def mount(self):
        subprocess.run(["umount", "-l", self.mountpoint], stderr=subprocess.DEVNULL)
        for path in (self.mountpoint, self.control):
            shutil.rmtree(path, ignore_errors=True)
            os.makedirs(path)
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "hanging_share.py"), self.mountpoint,
             self.control], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        waits.until("the share mounted", lambda: os.path.exists(os.path.join(self.control, "state")),
                    20, interval=0.05)
        self.checksums = {self.path(name): expected.crc32_of(self.path(name)) if name != "hang.bin"
                          else None for name in ("a.txt", "hang.bin", "slow-name.txt", "z.txt")}

    def path(self, name):
        return os.path.join(self.mountpoint, name)

    def holding(self):
        return os.path.exists(os.path.join(self.control, "held"))

    def hold(self):
        release = os.path.join(self.control, "release")
        if os.path.exists(release):
            os.remove(release)

    def release(self):
        open(os.path.join(self.control, "release"), "w").close()

    def hold_names(self, held=True):
        """Whether a look at slow-name.txt (its attributes, as any test of whether it exists
        makes) waits too until release()."""
        mark = os.path.join(self.control, "hold-names")
        if held:
            open(mark, "w").close()
        elif os.path.exists(mark):
            os.remove(mark)

    def name_lookers(self):
        """Who looked at slow-name.txt so far, in order: (thread id, process id, process name)."""
        try:
            with open(os.path.join(self.control, "callers")) as f:
                lines = [line.split() for line in f.read().splitlines()]
        except FileNotFoundError:
            return []
        return [(int(t[2]), int(t[4]) if t[4].isdigit() else -1, " ".join(t[5:])) for t in lines]

    def unmount(self):
        if not self.process:
            return
        self.release()
        time.sleep(0.2)
        subprocess.run(["umount", "-l", self.mountpoint], stderr=subprocess.DEVNULL)
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.process = None
