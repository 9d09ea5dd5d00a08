"""A private X display for the tests: Xvfb with openbox, and the pointer, keyboard, window
and screenshot tools that act on it from outside (xdotool, xprop, xwininfo, ImageMagick)."""
import os
import re
import select
import subprocess
import tempfile

import waits

SCREEN = (1280, 1024)


class Desktop:
    def __init__(self, processes):
        self.processes = processes
        self.env = None

    def start(self):
        # Seen now and then on a busy machine: openbox cannot open a display that has just
        # answered. Each attempt takes a fresh display.
        for attempt in (1, 2, 3):
            xvfb, failure = self._start_display()
            if failure is None:
                return
            if xvfb.poll() is None:
                xvfb.terminate()
            xvfb.wait()
            if attempt == 3:
                raise waits.TimedOut(failure)

    def _start_display(self):
        """Xvfb on a free display with openbox on it: (Xvfb's process, None), or what went
        wrong instead of None."""
        xvfb, display, xvfb_log = self._start_xvfb()
        if display is None:
            return xvfb, "Xvfb did not start; it said: %s" % self._said(xvfb_log)
        self.env = dict(os.environ, DISPLAY=display)
        log = tempfile.TemporaryFile(mode="w+")
        openbox = self.processes.start(
            "openbox", ["openbox"], env=self.env, stdout=log, stderr=subprocess.STDOUT
        )
        try:
            waits.until("openbox", lambda: self._wm_running() or openbox.poll() is not None, 30)
        except waits.TimedOut:
            pass
        if self._wm_running():
            return xvfb, None
        if openbox.poll() is None:
            openbox.terminate()
        status = openbox.wait()
        return xvfb, (
            "openbox did not take the display %s (exit status %s); it said: %s; Xvfb %s, and "
            "it said: %s" % (display, status, self._said(log),
                             "still runs" if xvfb.poll() is None else "has ended",
                             self._said(xvfb_log)))

    def _start_xvfb(self):
        """Xvfb on a display number that it picks itself, so that no other server (whose lock
        file this process may not see) can hold it: (process, ":N" or None, its log).
        Xvfb writes the number once it accepts clients; -noreset keeps it from resetting when
        its first client leaves, which would refuse whoever connects next."""
        log = tempfile.TemporaryFile(mode="w+")
        ready, ready_writer = os.pipe()
        try:
            xvfb = self.processes.start(
                "Xvfb",
                ["Xvfb", "-displayfd", str(ready_writer), "-noreset", "-screen", "0",
                 "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                stdout=log, stderr=subprocess.STDOUT, pass_fds=(ready_writer,),
            )
        finally:
            os.close(ready_writer)
        with os.fdopen(ready, "r") as announcement:
            if not select.select([announcement], [], [], 30)[0]:
                return xvfb, None, log
            number = announcement.readline().strip()
        return xvfb, (":" + number if number.isdigit() else None), log

    @staticmethod
    def _said(log):
        log.seek(0)
        return " ".join(log.read().split()) or "nothing"

    def _wm_running(self):
        out = self.output(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id" in out

    def run_ok(self, command):
        return (
            subprocess.run(
                command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
            ).returncode
            == 0
        )

    def output(self, command, check=True):
        result = subprocess.run(
            command, env=self.env, capture_output=True, text=True, timeout=30
        )
        if check and result.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(command), result.stderr.strip()))
        return result.stdout

    def xdotool(self, *arguments):
        return self.output(["xdotool"] + [str(a) for a in arguments])

    def find_window(self, title):
        """The X window id of the visible window with exactly this title, or None."""
        out = self.output(
            ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
            check=False,
        )
        ids = out.split()
        return int(ids[0]) if ids else None

    def wait_window(self, title, timeout):
        return waits.until('window "%s"' % title, lambda: self.find_window(title), timeout)

    def wait_no_window(self, title, timeout):
        waits.until('window "%s" to close' % title, lambda: not self.find_window(title), timeout)

    def geometry(self, window):
        """(x, y, width, height) of the window's own X rectangle, in root coordinates."""
        out = self.output(["xwininfo", "-id", str(window)])
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (
            value("Absolute upper-left X"),
            value("Absolute upper-left Y"),
            value("Width"),
            value("Height"),
        )

    def property(self, window, name):
        return self.output(["xprop", "-id", str(window), name], check=False)

    def frame_extents(self, window):
        """(left, right, top, bottom) of the window manager's frame around the window."""
        out = self.property(window, "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"\d+", out.split("=", 1)[-1]) if "=" in out else []
        return tuple(int(n) for n in numbers) if len(numbers) == 4 else None

    def click(self, x, y, modifiers=None):
        self.xdotool("mousemove", x, y)
        if modifiers:
            self.xdotool("keydown", modifiers)
        self.xdotool("click", 1)
        if modifiers:
            self.xdotool("keyup", modifiers)

    def activate(self, window):
        """Gives the window the keyboard through the window manager, as Alt+Tab does: nothing
        clicks inside it."""
        self.xdotool("windowactivate", "--sync", window)

    def active_title(self):
        """The title of the window that has the keyboard, or None."""
        out = self.output(["xdotool", "getactivewindow", "getwindowname"], check=False)
        return out.rstrip("\n") if out else None

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", 20, text)

    def screenshot(self, path, rectangle):
        x, y, width, height = rectangle
        self.output(
            ["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
             "+repage", path]
        )

    def image_size(self, path):
        out = self.output(["identify", "-format", "%w %h", path])
        width, height = out.split()
        return int(width), int(height)
