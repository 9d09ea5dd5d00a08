"""Sumvane.exe under Wine, seen and driven from outside: started in a Wine prefix of the tests'
own, its controls located by the window_controls helper, its clipboard read and written by the
clipboard_text helper, and its window clicked and typed into on the X display."""
import os
import re
import shutil
import subprocess

import waits

TITLE = "Sumvane 1.1"
WINESERVER = "/usr/lib/wine/wineserver"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def shown(caption):
    """A caption as the window shows it: "&" before a letter marks its access key, "&&" is "&"."""
    return re.sub(r"&(.)", r"\1", caption)


class Control:
    def __init__(self, fields):
        self.depth = int(fields[0])
        self.kind = fields[1]
        self.id = int(fields[2])
        self.visible = fields[3] == "1"
        self.left, self.top, self.width, self.height = (int(v) for v in fields[4:8])
        self.text = fields[8] if len(fields) > 8 else ""

    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2


class Wine:
    """The tests' own Wine prefix, a copy of the project's, so that ending its processes
    (wineserver -k) ends nothing but what the tests started."""

    def __init__(self, root, desktop, processes):
        self.root = root
        self.desktop = desktop
        self.processes = processes
        self.prefix = os.path.join(root, "build", "e2e", "wineprefix")
        self.runner = os.path.join(root, "cmake", "wine-run")
        self.helpers = os.path.join(root, "build", "win64", "tests", "e2e")
        self.env = None

    def prepare(self, dpi=96):
        """Makes the prefix ready for programs that see a display of `dpi` pixels per inch."""
        # Copied anew when the project's prefix has more than this copy: the 32-bit half
        # (syswow64), the setting that turns the crash dialog off, the window's font.
        if not self.has_current_setup():
            shutil.rmtree(self.prefix, ignore_errors=True)
            # In a new clone nothing has made the tests' folder yet.
            os.makedirs(os.path.dirname(self.prefix), exist_ok=True)
            subprocess.run(
                ["cp", "-a", os.path.join(self.root, "build", "wineprefix"), self.prefix],
                check=True,
            )
        self.env = dict(self.desktop.env, WINEPREFIX=self.prefix, WINEDEBUG="-all")
        self.kill()  # a run that was killed outright may have left its processes behind
        self.processes.on_teardown(self.kill)
        self.set_dpi(dpi)

    def set_dpi(self, dpi):
        # Wine reads the DPI from the registry when a program starts; 96 where nothing is set.
        # The prefix's server is down here, so its registry file is up to date.
        with open(os.path.join(self.prefix, "user.reg"), encoding="utf-8", errors="replace") as f:
            found = re.search(r'^"LogPixels"=dword:([0-9a-f]{8})$', f.read(), re.MULTILINE)
        if (int(found.group(1), 16) if found else 96) == dpi:
            return
        subprocess.run(
            [self.runner, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
             "/t", "REG_DWORD", "/d", str(dpi), "/f"],
            env=self.env, capture_output=True, check=True, timeout=60,
        )

    def has_current_setup(self):
        try:
            with open(os.path.join(self.prefix, "user.reg"), encoding="utf-8", errors="replace") as f:
                crash_dialog_off = '"ShowCrashDialog"=dword:00000000' in f.read()
        except OSError:
            return False
        windows = os.path.join(self.prefix, "drive_c", "windows")
        # The 32-bit half is filled only where 32-bit programs ran when the prefix was made.
        def has_32bit_half(prefix_windows):
            return os.path.isfile(os.path.join(prefix_windows, "syswow64", "kernel32.dll"))
        project_windows = os.path.join(self.root, "build", "wineprefix", "drive_c", "windows")
        return (crash_dialog_off
                and has_32bit_half(windows) == has_32bit_half(project_windows)
                and os.path.isfile(os.path.join(windows, "Fonts", "tahoma.ttf")))

    def kill(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, "-w"], env=self.env, stderr=subprocess.DEVNULL, timeout=30)

    def start(self, name, program, cwd, env=None):
        return self.processes.start(name, [self.runner, program], env=env or self.env, cwd=cwd)

    def run(self, program, *arguments, env=None, timeout=60):
        """A console program to its end, its output captured."""
        return subprocess.run(
            [self.runner, program, *arguments], env=env or self.env, capture_output=True,
            timeout=timeout,
        )

    def helper(self, name, *arguments, timeout=60):
        return self.run(os.path.join(self.helpers, "e2e_%s.exe" % name), *arguments,
                        timeout=timeout)


class Clipboard:
    def __init__(self, wine, scratch):
        self.wine = wine
        self.file = os.path.join(scratch, "clipboard.bin")
        self.marks = 0

    def read(self):
        """The clipboard's Unicode text, or None when it holds none."""
        result = self.wine.helper("clipboard_text", "get", windows_path(self.file))
        if result.returncode == 3:
            return None
        if result.returncode != 0:
            raise RuntimeError("reading the clipboard failed (%d)" % result.returncode)
        with open(self.file, "rb") as f:
            return f.read().decode("utf-16-le")

    def write(self, text):
        with open(self.file, "wb") as f:
            f.write(text.encode("utf-16-le"))
        result = self.wine.helper("clipboard_text", "put", windows_path(self.file))
        if result.returncode != 0:
            raise RuntimeError("writing the clipboard failed (%d)" % result.returncode)

    def mark(self):
        """Puts a text on the clipboard that no copy produces, and returns it."""
        self.marks += 1
        text = "e2e mark %d, not yet copied" % self.marks
        self.write(text)
        return text


class SumvaneWindow:
    def __init__(self, wine, desktop, clipboard):
        self.wine = wine
        self.desktop = desktop
        self.clipboard = clipboard
        self.process = None
        self.x_window = None

    def start(self, program, cwd, env=None):
        self.process = self.wine.start("Sumvane", program, cwd, env)
        self.x_window = self.desktop.wait_window(TITLE, 60)
        waits.until("the controls of " + TITLE, lambda: len(self.controls(TITLE)) > 1, 30)

    def controls(self, title=TITLE):
        """The window's client area (first) and its controls, from the Win32 side."""
        result = self.wine.helper("window_controls", title)
        if result.returncode != 0:
            return []
        lines = result.stdout.decode("utf-8").splitlines()
        return [Control(line.split("\t")) for line in lines if line]

    def control(self, wanted, title=TITLE):
        for control in self.controls(title)[1:]:
            if wanted(control):
                return control
        raise LookupError("no such control in " + title)

    def button(self, caption, title=TITLE):
        """The button whose caption shows as `caption`: an access key's "&" is not shown."""
        return self.control(
            lambda c: c.kind.lower() == "button" and shown(c.text) == shown(caption), title)

    def text_area(self):
        return self.control(lambda c: "edit" in c.kind.lower())

    def accessible_name(self):
        """The text area's name, as a screen reader asks it of the window from outside."""
        result = self.wine.helper("accessible_name", TITLE)
        if result.returncode != 0:
            raise AssertionError("no accessible name (status %d)" % result.returncode)
        return result.stdout.decode("utf-8")

    def click_into_text_area(self):
        """Clicks the text area and waits until the window has the keyboard: on a busy machine
        the click may reach it after a key sent at once would, which would go to the window that
        still had the keyboard (the drag source's, which Alt+F4 would close instead)."""
        self.click(self.text_area())
        waits.until("Sumvane's window to have the keyboard",
                    lambda: self.desktop.active_title() == TITLE, 10, interval=0.05)

    def close_by_keys(self):
        """Alt+F4 in the text area, then waits for the program's end; its exit status."""
        self.click_into_text_area()
        self.desktop.key("alt+F4")
        self.desktop.wait_no_window(TITLE, 20)
        waits.until("Sumvane.exe to end", lambda: self.process.poll() is not None, 20)
        return self.process.returncode

    def panel_text(self):
        return self.control(lambda c: c.kind == "SumvanePanel").text

    def wait_panel(self, what, wanted, timeout, interval=0.2):
        """Waits until the panel's text passes `wanted` and returns it."""
        return waits.until(what, lambda: wanted(self.panel_text()) and self.panel_text(), timeout,
                           interval=interval)

    def click(self, control, modifiers=None):
        self.desktop.click(*control.centre(), modifiers=modifiers)

    def copy_to_clipboard(self, timeout=120, interval=0.05):
        """Clicks "Copy to clipboard" once the report run of the last drop has ended (asked
        every `interval` seconds), and returns the text it copied. The copy is known to have
        happened once the mark put on the clipboard beforehand is gone. A click during a run is
        lost on the disabled button (or, within its first half second, waits for it), so the
        click is repeated until the copy comes; copying the same text twice does no harm."""
        mark = self.clipboard.mark()
        copied = []

        def changed():
            text = self.clipboard.read()
            if text is not None and text != mark:
                copied.append(text)
            return bool(copied)

        def clicked_and_copied():
            waits.until("the end of the report run",
                        lambda: not self.panel_text().startswith("   File "), timeout, interval)
            self.click(self.button("Copy to clipboard"))
            try:
                return waits.until("the copy to the clipboard", changed, 3, interval=0.2)
            except waits.TimedOut:
                return False

        waits.until("the copy to the clipboard", clicked_and_copied, timeout, interval=0)
        return copied[0]


class AnswerProbe:
    """Another program on the desktop asks the window every 100 ms whether it answers, and waits
    at most 500 ms for each answer (the answer_probe helper), until stop()."""

    def __init__(self, wine, scratch, title=TITLE):
        self.file = os.path.join(scratch, "answer-probe.txt")
        if os.path.exists(self.file):
            os.remove(self.file)
        self.process = wine.processes.start(
            "answer probe",
            [wine.runner, os.path.join(wine.helpers, "e2e_answer_probe.exe"), title,
             windows_path(self.file)],
            env=wine.env, stdin=subprocess.PIPE,
        )
        waits.until("the answer probe's first try", self.tries, 60, interval=0.1)

    def _lines(self):
        try:
            with open(self.file, encoding="utf-8") as f:
                return [line.split() for line in f.read().splitlines()]
        except FileNotFoundError:
            return []

    def tries(self):
        """The tries so far, in the order sent: (at-ms, answered, waited-ms)."""
        return [(float(t[1]), t[2] == "answered", float(t[3]))
                for t in self._lines() if len(t) == 4 and t[0] == "try"]

    def mark(self):
        """Marks this moment on the tries' clock (marks())."""
        self.process.stdin.write(b"\n")
        self.process.stdin.flush()

    def mark_once_answered(self, timeout=10):
        """Marks the moment once the window has answered a try sent since the call: tries
        follow one another, so the second to end from now on was sent after it. What held the
        window's thread before, Wine's work on a drag say, has then let go of it."""
        since = len(self.tries())

        def answered_since():
            tries = self.tries()
            return len(tries) >= since + 2 and tries[-1][1]

        waits.until("a try answered", answered_since, timeout, interval=0.02)
        self.mark()

    def marks(self):
        return [float(t[1]) for t in self._lines() if len(t) == 2 and t[0] == "mark"]

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)
        return self.tries()
