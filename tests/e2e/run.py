#!/usr/bin/python3
"""End-to-end tests of Sumvane.exe as its users meet it: the real program in a real window
(Xvfb, openbox, Wine), driven only from outside. Prints one line per check and a closing
`N passed, N failed`; exits non-zero when a check failed or the run could not start.

Usage: run.py [--exe PATH]   (default build/win64/Sumvane.exe)"""
import argparse
import difflib
import os
import random
import sys
import threading
import time
import traceback

import desktop as desktop_module
import drag as drag_module
import emulation
import expected
import fixtures
import planting
import share as share_module
import prerequisites
import processes as processes_module
import sumvane_app
import waits

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

CLIENT_SIZE = (484, 299)
# Controls' places in the client area (left, top, width, height), as designed at 96 DPI.
LAYOUT = {
    "Browse...": (368, 18, 99, 25),  # left 360, top 9 inside the panel at 8, 9
    "Copy to clipboard": (361, 266, 116, 28),
    "text area": (8, 56, 468, 205),
}


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0
        self.after_failure = lambda: None

    def run(self, name, step):
        started = time.monotonic()
        try:
            step()
        except Exception as error:
            self.failed += 1
            print("FAIL %s: %s" % (name, error or type(error).__name__), flush=True)
            if os.environ.get("E2E_TRACE"):
                traceback.print_exc()
            try:
                self.after_failure()
            except Exception as error:
                print("     (could not recover: %s)" % error, flush=True)
            return False
        self.passed += 1
        print("ok   %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
        return True

    def skip(self, name, why):
        print("skip %s: %s" % (name, why), flush=True)


def same(what, actual, wanted):
    if actual == wanted:
        return
    if isinstance(actual, str) and isinstance(wanted, str) and "\n" in actual + wanted:
        diff = difflib.unified_diff(
            wanted.split("\n"), actual.split("\n"), "expected", "got", n=1, lineterm=""
        )
        raise AssertionError(
            "%s differs:\n    %s" % (what, "\n    ".join(repr(line) for line in list(diff)[:30]))
        )
    raise AssertionError("%s: got %r, expected %r" % (what, actual, wanted))


class Scenario:
    """The checks, in the order a user would go; the report text grows from one to the next."""

    def __init__(self, session, files, artefacts, exe, share):
        self.s = session
        self.files = files
        self.artefacts = artefacts
        self.exe = exe
        self.share = share  # None where no share can be mounted
        self.lines = []  # what the text area should hold, line by line

    def expect_appended(self, paths):
        self.lines += expected.blocks(paths, self.files.checksums)
        wanted = expected.clipboard_text(self.lines)
        copied = self.s.window.copy_to_clipboard()
        if copied != wanted:
            # Go on from what the window really holds, so that one fault fails one check
            # rather than every later one.
            self.lines = copied.split("\r\n") + [""] if copied else []
        same("clipboard", copied, wanted)

    def recover(self):
        """After a failed check: closes an Open dialog left standing."""
        if self.s.desktop.find_window("Open"):
            self.s.desktop.key("Escape")
            self.s.desktop.wait_no_window("Open", 10)

    def client(self):
        return self.s.window.controls()[0]

    def empty_at_start(self):
        same("clipboard after copying the empty text area", self.s.window.copy_to_clipboard(), "")

    def outer_rectangle(self):
        """The window with the window manager's frame: (x, y, width, height) on the screen."""
        desk = self.s.desktop
        x, y, width, height = desk.geometry(self.s.window.x_window)
        extents = desk.frame_extents(self.s.window.x_window)
        if not extents:
            raise AssertionError("the window manager gave the window no frame")
        left, right, top, bottom = extents
        return (x - left, y - top, width + left + right, height + top + bottom)

    def window_frame(self):
        window, desk = self.s.window, self.s.desktop
        client = self.client()
        same("client size (Win32)", (client.width, client.height), CLIENT_SIZE)
        same("client size (X11)", desk.geometry(window.x_window)[2:], CLIENT_SIZE)
        x, y, width, height = self.outer_rectangle()
        if width <= CLIENT_SIZE[0] or height <= CLIENT_SIZE[1] + 10:
            raise AssertionError("outer size %dx%d leaves no room for a title bar" % (width, height))
        hints = desk.property(window.x_window, "WM_NORMAL_HINTS")
        for kind in ("minimum", "maximum"):
            if "%s size: %d by %d" % (kind, *CLIENT_SIZE) not in hints:
                raise AssertionError("resizable: no fixed %s size in %s" % (kind, hints))
        actions = desk.property(window.x_window, "_NET_WM_ALLOWED_ACTIONS")
        if "MAXIMIZE" in actions or "_NET_WM_ACTION_MINIMIZE" not in actions:
            raise AssertionError("title-bar actions: " + actions.strip())
        centre = (x + width / 2, y + height / 2)
        screen = desktop_module.SCREEN
        if abs(centre[0] - screen[0] / 2) > 40 or abs(centre[1] - screen[1] / 2) > 40:
            raise AssertionError("not centred: outer frame centre at %r" % (centre,))

    def layout(self):
        controls = self.s.window.controls()
        client = controls[0]
        places = {}
        for control in controls[1:]:
            name = "text area" if "edit" in control.kind.lower() else sumvane_app.shown(control.text)
            places[name] = (
                control.left - client.left,
                control.top - client.top,
                control.width,
                control.height,
            )
        for name, place in LAYOUT.items():
            same(name + " place", places.get(name), place)

    def drop(self, paths, on_release=lambda: None):
        delivered = self.s.drag.drop(paths, self.s.window.text_area().centre(), on_release)
        same("files the window took from the drag", delivered, len(paths))

    def drop_mixed(self):
        f = self.files
        dropped = [f.gamma, f.folder, f.accented, f.alpha, f.beta, f.empty, f.beta, f.delta]
        self.drop(dropped)
        self.expect_appended(dropped)

    def screenshot(self):
        path = os.path.join(self.artefacts, "after-drop.png")
        if os.path.exists(path):
            os.remove(path)
        outer = self.outer_rectangle()
        self.s.desktop.screenshot(path, outer)
        same("screenshot size", self.s.desktop.image_size(path), outer[2:])

    def drop_again(self):
        again = [self.files.beta, self.files.alpha]
        self.drop(again)
        self.expect_appended(again)

    def drop_big_and_folder_only(self):
        self.drop([self.files.folder])
        self.drop([self.files.big])
        self.expect_appended([self.files.big])

    def many_files_answering(self):
        """20,000 files dropped at once, in no order: while the window takes their names, sorts
        them and reports them, another program's every try to reach it is answered. The tries
        counted are those still waiting when the button went up: Wine's own side of the drop
        turns the 20,000 names into the shell's list on the window's thread as the pointer
        enters, which Windows does in the program the files are dragged from, and the drag is
        released only once Wine has accepted it after that (drag.py) and the window has answered
        a try since."""
        # From an empty text area: after a text that does not end in a line break the first
        # block is laid out differently, which is not this step's business.
        self.s.window.click(self.s.window.text_area())
        self.s.desktop.key("ctrl+a")
        self.s.desktop.key("BackSpace")
        self.lines = []
        same("clipboard after Ctrl+A and Backspace", self.s.window.copy_to_clipboard(), "")
        dropped = list(self.files.many)
        random.Random(36).shuffle(dropped)
        probe = sumvane_app.AnswerProbe(self.s.wine, self.artefacts)
        try:
            self.drop(dropped, on_release=probe.mark_once_answered)
            self.lines += expected.blocks(dropped, self.files.checksums)
            wanted = expected.clipboard_text(self.lines)
            # The drag ends before the window has taken the names: the text is copied until it
            # holds every block. Each look at the window starts a Wine process: a look every
            # second leaves the machine to the window.
            copied = []

            def all_copied():
                copied[:] = [self.s.window.copy_to_clipboard(interval=1)]
                return copied[0] == wanted

            try:
                waits.until("the blocks of the 20,000 files", all_copied, 120, interval=1)
            except waits.TimedOut:
                text = copied[0] if copied else ""
                self.lines = text.split("\r\n") + [""] if text else []
                raise AssertionError("the text holds %d blocks, not the %d expected" % (
                    text.count(expected.PLACEHOLDER), wanted.count(expected.PLACEHOLDER)))
        finally:
            tries = probe.stop()
        released = probe.marks()[-1]
        counted = [t for t in tries if t[0] + t[2] >= released]
        unanswered = [t for t in counted if not t[1]]
        longest = max((t[2] for t in counted if t[1]), default=0)
        print("     %d tries from the release on, the longest answer %.0f ms" % (
            len(counted), longest), flush=True)
        if unanswered or len(counted) < 10:
            raise AssertionError(
                "%d of %d tries unanswered, from the release on, at %s ms after it" % (
                    len(unanswered), len(counted),
                    ", ".join("%.0f" % (t[0] - released) for t in unanswered)))

    def escape_stops(self, give_keys):
        """Esc, pressed during the long read of a run of alpha.TXT, Beta.txt and long.bin once
        `give_keys` gave the window the keyboard, leaves the blocks of the two files before it."""
        f = self.files
        self.s.window.wait_panel("the progress of the long file", lambda t: "File 3 of 3:" in t, 30)
        give_keys()
        self.s.desktop.key("Escape")
        self.s.window.wait_panel("the stopped run's word", lambda t: t.startswith("   Stopped"), 20)
        same("the panel after Esc", self.s.window.panel_text(), "   Stopped: 2 of 3 files done.")
        self.expect_appended([f.alpha, f.beta])

    def escape_stops_a_long_run(self):
        """The long file reads for many seconds; the window shows how far it is, and Esc in the
        text area stops it with the blocks of the files finished before it."""
        f = self.files
        self.drop([f.long, f.beta, f.alpha])
        self.escape_stops(lambda: self.s.window.click(self.s.window.text_area()))

    def escape_after_browse_by_keys(self):
        """Browse with the keys alone: they are on Browse when the run starts, which disables
        it."""
        self.browse_by_keys([self.files.long, self.files.beta, self.files.alpha])
        self.escape_stops(lambda: None)

    def escape_after_a_drop_from_outside(self):
        """The drag source took the keyboard; the user gives it back to the window from the
        window manager, without a click inside it, where the keys were on Browse."""
        f = self.files
        self.drop([f.long, f.beta, f.alpha])
        self.escape_stops(lambda: self.s.desktop.activate(self.s.window.x_window))

    def open_dialog(self):
        self.s.window.click(self.s.window.button("Browse..."))
        self.s.desktop.wait_window("Open", 20)
        return waits.until(
            "the Open dialog's controls", lambda: self.s.window.controls("Open")[1:], 20
        )

    def file_name_box(self):
        # edt1: the common item dialog's file name box.
        return self.s.window.control(
            lambda c: c.kind == "Edit" and c.visible and c.id == 0x480, "Open"
        )

    def close_dialog(self, press):
        press()
        self.s.desktop.wait_no_window("Open", 20)

    def browse_by_keyboard(self):
        controls = self.open_dialog()
        if not any(c.kind == "NamespaceTreeControl" and c.visible for c in controls):
            raise AssertionError("not the common item dialog: no navigation pane")
        # Names without a folder, which only the program's current folder has: the dialog, which
        # accepts only existing files, must have opened there for them to be accepted.
        picked = [self.files.gamma, self.files.beta]
        names = " ".join('"%s"' % os.path.basename(p) for p in picked)
        self.s.window.click(self.file_name_box())
        self.s.desktop.type_text(names)
        waits.until(
            "the typed names in the file name box",
            lambda: self.file_name_box().text == names,
            10,
            interval=0.2,
        )
        self.close_dialog(lambda: self.s.desktop.key("Return"))
        self.expect_appended(picked)

    def browse_by_mouse(self):
        controls = self.open_dialog()
        listing = next(c for c in controls if c.kind == "SysListView32")
        # Wine's list of small icons at 96 DPI: 17-pixel rows, folders first, then files by
        # name: Folder, alpha.TXT, Beta.txt, DELTA.log, empty.dat, gamma.txt, huge.bin, long.bin, ...
        row = lambda index: (listing.left + 40, listing.top + 11 + 17 * index)
        self.s.desktop.click(*row(3))
        self.s.desktop.click(*row(1), modifiers="ctrl")
        # The file name box shows the chosen names: proof that the clicks hit the right rows.
        waits.until(
            "DELTA.log and alpha.TXT chosen in the list",
            lambda: {'"DELTA.log"', '"alpha.TXT"'} <= set(self.file_name_box().text.split()),
            5,
            interval=0.2,
        )
        self.close_dialog(lambda: self.s.window.click(self.s.window.button("&Open", "Open")))
        self.expect_appended([self.files.delta, self.files.alpha])

    def browse_cancelled(self):
        self.open_dialog()
        self.close_dialog(lambda: self.s.window.click(self.s.window.button("Cancel", "Open")))
        self.expect_appended([])

    def browse_by_keys(self, picked):
        """Shift+Tab from the text area to Browse, Enter, the names of `picked` typed where the
        dialog puts the keyboard, Enter: the run starts with the keys on Browse."""
        # One click gives the window the keyboard, as a user's first look at it would.
        self.s.window.click(self.s.window.text_area())
        self.s.desktop.key("shift+Tab")
        self.s.desktop.key("Return")
        self.s.desktop.wait_window("Open", 20)
        waits.until("the Open dialog's controls", lambda: self.s.window.controls("Open")[1:], 20)
        names = " ".join('"%s"' % os.path.basename(p) for p in picked)
        self.s.desktop.type_text(names)
        waits.until(
            "the typed names in the file name box, which has the keyboard",
            lambda: self.file_name_box().text == names,
            10,
            interval=0.2,
        )
        self.close_dialog(lambda: self.s.desktop.key("Return"))

    def keys_alone(self):
        """Browse and Copy with the keyboard alone: Shift+Tab from the text area to Browse,
        Enter, the names typed where the dialog puts the keyboard, Enter, then Alt+C."""
        picked = [self.files.delta, self.files.gamma]
        self.browse_by_keys(picked)
        self.lines += expected.blocks(picked, self.files.checksums)
        wanted = expected.clipboard_text(self.lines)
        mark = self.s.window.clipboard.mark()

        def copied_by_alt_c():
            # Alt+C is lost while the run keeps Copy disabled: pressed again until it copies.
            self.s.desktop.key("alt+c")
            try:
                return waits.until(
                    "the copy", lambda: self.s.window.clipboard.read() not in (None, mark), 2,
                    interval=0.2)
            except waits.TimedOut:
                return False

        waits.until("Alt+C to copy the text", copied_by_alt_c, 60, interval=0)
        copied = self.s.window.clipboard.read()
        if copied != wanted:
            self.lines = copied.split("\r\n") + [""] if copied else []
        same("clipboard after Alt+C", copied, wanted)

    def select_all_and_type(self):
        self.s.window.click(self.s.window.text_area())
        self.s.desktop.key("ctrl+a")
        self.s.desktop.type_text("x")
        same("clipboard after Ctrl+A and x", self.s.window.copy_to_clipboard(), "x")

    def close(self):
        """During a long run, so that closing stops it and still ends the program normally."""
        self.drop([self.files.long])
        self.s.window.wait_panel("the progress of the long file", lambda t: "File 1 of 1:" in t, 30)
        # The drag source had the focus; the keys are for Sumvane's window.
        same("Sumvane.exe's exit status", self.s.window.close_by_keys(), 0)

    def fresh_window(self, program, env=None):
        """Another start of the program, which the later steps go on with."""
        window = sumvane_app.SumvaneWindow(self.s.wine, self.s.desktop, self.s.window.clipboard)
        self.s.window, self.lines = window, []
        window.start(program, self.files.root, env)
        return window

    def hung_read(self):
        """a.txt, hang.bin and z.txt dropped from a share whose read of hang.bin waits, as one
        that stopped answering: the window answers every try meanwhile, Esc stops the run while
        the read still waits, with a.txt's block alone, a new drop gets its blocks, and nothing
        of the stopped run comes once the read is let go."""
        share, f = self.share, self.files
        share.hold()
        self.drop([share.path("a.txt"), share.path("hang.bin"), share.path("z.txt")])
        waits.until("the read of hang.bin to wait", share.holding, 30, interval=0.05)
        probe = sumvane_app.AnswerProbe(self.s.wine, self.artefacts)
        try:
            time.sleep(2)
        finally:
            tries = probe.stop()
        unanswered = [t for t in tries if not t[1]]
        print("     %d tries while the read waited, %d unanswered, the longest answer %.0f ms" % (
            len(tries), len(unanswered), max((t[2] for t in tries if t[1]), default=0)),
            flush=True)
        if unanswered or len(tries) < 5:
            raise AssertionError("%d of %d tries unanswered" % (len(unanswered), len(tries)))
        self.s.window.click(self.s.window.text_area())
        # Pressed and watched from inside the desktop, on one clock: the time is the window's.
        timing = self.s.wine.helper("stop_key_timing", sumvane_app.TITLE, "   Stopped")
        if timing.returncode != 0:
            raise AssertionError("Esc gave no stopped text within 10 s (status %d)"
                                 % timing.returncode)
        print("     the stopped text shown %s ms after Esc was pressed" % (
            timing.stdout.decode().split()[-1]), flush=True)
        same("the panel after Esc", self.s.window.panel_text(), "   Stopped: 1 of 3 files done.")
        if not share.holding():
            raise AssertionError("the read no longer waits: the stop waited for it")
        self.files.checksums.update(share.checksums)
        self.expect_appended([share.path("a.txt")])
        again = [f.beta, f.alpha]
        self.drop(again)
        self.expect_appended(again)
        share.release()
        waits.until("the read let go", lambda: not share.holding(), 10, interval=0.05)
        time.sleep(1)
        self.expect_appended([])

    def name_on_a_share(self):
        """a.txt and slow-name.txt dropped from the share while a look at slow-name.txt waits,
        until the share answers 2 s later. Wine's own side of the drag looks at the names on the
        window's thread while the pointer is over it, before the drop reaches the program
        (Windows does that in the program the files are dragged from), so the wait holds the
        window in Wine before any code of Sumvane's runs, and a test cannot make the program's
        own tests of the names wait apart from it (the unit tests of the intake do). Once the
        share answers, the drop is taken and both blocks come; the looks at the name, and which
        were made on the window's thread, are printed."""
        share = self.share
        share.hold()
        share.hold_names()
        releasing = threading.Timer(2, share.release)
        releasing.start()
        try:
            delivered = self.s.drag.drop([share.path("a.txt"), share.path("slow-name.txt")],
                                         self.s.window.text_area().centre())
        finally:
            releasing.join()
            share.hold_names(False)
        same("files the window took from the drag", delivered, 2)
        self.files.checksums.update(share.checksums)
        self.expect_appended([share.path("a.txt"), share.path("slow-name.txt")])
        program = [(t, p) for t, p, n in share.name_lookers() if n.startswith("Sumvane")]
        print("     %d looks at the held name by the program, %d of them on its window's thread"
              % (len(program), sum(1 for t, p in program if t == p)), flush=True)

    def close_during_hung_read(self):
        """The window closed while a read waits on the share: the program ends at once."""
        share = self.share
        self.fresh_window(self.exe)
        share.hold()
        self.drop([share.path("hang.bin")])
        waits.until("the read of hang.bin to wait", share.holding, 30, interval=0.05)
        self.s.window.wait_panel("the run shown", lambda t: t.startswith("   File 1 of 1"), 20)
        self.s.window.click_into_text_area()
        pressed = time.monotonic()
        self.s.desktop.key("alt+F4")
        self.s.desktop.wait_no_window(sumvane_app.TITLE, 20)
        waits.until("Sumvane.exe to end", lambda: self.s.window.process.poll() is not None, 20,
                    interval=0.02)
        print("     the program ended %.0f ms after Alt+F4 was sent" % (
            (time.monotonic() - pressed) * 1000), flush=True)
        same("Sumvane.exe's exit status", self.s.window.process.returncode, 0)
        share.release()

    def planted_libraries(self):
        """Both programs copied into a folder beside libraries planted there, which Wine is told
        to look for there first, as Windows does: a drop of three files, Browse opened and
        cancelled, a copy, a screen reader's look and a close in the window, and a run of the
        command line program, run none of their code."""
        f = self.files
        cli = os.path.join(os.path.dirname(self.exe), "sumvane-cli.exe")
        plants = planting.PlantedFolder(os.path.join(self.artefacts, "planted"), [self.exe, cli])
        wine = self.s.wine
        env = plants.overrides(wine.env)
        three = [f.gamma, f.alpha, f.beta]
        # Wine's own user32 and comctl32 load some of the names before any program's first
        # instruction, which no program can help; the program under test must load no more.
        result = wine.run(plants.baseline, env=env)
        same("the do-nothing program's exit status", result.returncode, 0)
        before_any_code = plants.marks()
        print("     Wine's own libraries load beside any program: %s" % (
            ", ".join(before_any_code) or "none"), flush=True)
        window = self.fresh_window(plants.programs[0], env)
        self.drop(three)
        self.expect_appended(three)
        self.browse_cancelled()
        same("the text area's name for a screen reader", window.accessible_name(),
             "Checksum blocks")
        same("Sumvane.exe's exit status", window.close_by_keys(), 0)
        same("planted libraries whose code ran in Sumvane.exe beyond those",
             [m for m in plants.marks() if m not in before_any_code], [])
        result = wine.run(plants.programs[1], *[sumvane_app.windows_path(p) for p in three],
                          env=env)
        same("sumvane-cli's exit status", result.returncode, 0)
        same("sumvane-cli's blocks", result.stdout.decode("utf-8"),
             "".join(line + "\r\n" for line in expected.blocks(three, f.checksums)))
        same("planted libraries whose code ran in sumvane-cli.exe", plants.marks(), [])


class Session:
    def __init__(self, processes):
        self.processes = processes
        self.desktop = desktop_module.Desktop(processes)
        self.wine = None
        self.window = None
        self.drag = None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "win64", "Sumvane.exe"))
    parser.add_argument("--many", action="store_true",
                        help="also drop 20,000 files while another program times the window's "
                        "answers: a measurement, for a machine with a core to spare")
    parser.add_argument("--only", metavar="TEXT",
                        help="run only the steps whose name holds TEXT (the window always starts)")
    options = parser.parse_args()
    options.exe = os.path.abspath(options.exe)
    gaps = prerequisites.missing(ROOT, options.exe)
    if gaps:
        print("e2e: cannot run, missing:\n  " + "\n  ".join(gaps))
        print("0 passed, 1 failed")
        return 2
    artefacts = os.path.join(ROOT, "build", "e2e")
    os.makedirs(artefacts, exist_ok=True)

    files = fixtures.Files(os.path.join(artefacts, "files"), many=options.many)
    files.make()
    checksumming = threading.Thread(target=files.checksum_all)
    checksumming.start()

    checks = Checks()
    processes_module.end_on_terminate()
    processes = processes_module.Processes()
    session = Session(processes)
    share = None
    if not share_module.cannot_mount():
        share = share_module.HangingShare(artefacts)
        share.mount()
        processes.on_teardown(share.unmount)
    scenario = Scenario(session, files, artefacts, options.exe, share)
    checks.after_failure = scenario.recover
    started = time.monotonic()
    status = 0
    try:
        session.desktop.start()
        session.wine = sumvane_app.Wine(ROOT, session.desktop, processes)
        session.wine.prepare()
        clipboard = sumvane_app.Clipboard(session.wine, artefacts)
        session.window = sumvane_app.SumvaneWindow(session.wine, session.desktop, clipboard)
        if checks.run(
            "the window appears", lambda: session.window.start(options.exe, files.root)
        ):
            session.drag = drag_module.DragSource(processes, session.desktop)
            checksumming.join()
            for name, step in [
                ("copying the empty text area empties the clipboard", scenario.empty_at_start),
                ("fixed frame, 484x299 client, centred", scenario.window_frame),
                ("controls in their places", scenario.layout),
                ("drop: mixed case, folder, twice, non-ASCII, empty", scenario.drop_mixed),
                ("screenshot after a drop", scenario.screenshot),
                ("the same files dropped again", scenario.drop_again),
                ("drop: only a folder, then a file over 4 GiB", scenario.drop_big_and_folder_only),
                ("Browse: files typed in the dialog", scenario.browse_by_keyboard),
                ("Browse: files clicked in the dialog", scenario.browse_by_mouse),
                ("Browse: cancelled", scenario.browse_cancelled),
                ("the keys alone: Shift+Tab, Enter, names, Enter, Alt+C", scenario.keys_alone),
                ("Esc stops a run that Browse started with the keys alone",
                 scenario.escape_after_browse_by_keys),
                ("Esc stops a dropped run, the window activated from outside",
                 scenario.escape_after_a_drop_from_outside),
                ("Esc stops a long run; the finished files keep their blocks",
                 scenario.escape_stops_a_long_run),
                ("a read that waits on a share: the window answers, Esc stops at once",
                 scenario.hung_read),
                ("a name on a share whose look waits: the drop is taken once it answers",
                 scenario.name_on_a_share),
                ("Ctrl+A, then a letter replaces everything", scenario.select_all_and_type),
                ("20,000 files dropped: the window answers every try", scenario.many_files_answering),
                ("closing the window during a long run ends the program", scenario.close),
                ("closing the window while a read waits on a share ends the program",
                 scenario.close_during_hung_read),
                ("libraries planted beside both programs run no code", scenario.planted_libraries),
            ]:
                if options.only and options.only not in name:
                    continue
                if "on a share" in name and share_module.cannot_mount():
                    checks.skip(name, share_module.cannot_mount())
                    continue
                if step == scenario.many_files_answering and not options.many:
                    # Its answers come within tens of milliseconds of the limit when the other
                    # core is busy, as it is while scripts/test runs builds beside this.
                    checks.skip(name, "a measurement: scripts/e2e --many, with a core to spare")
                    continue
                if step == scenario.many_files_answering and emulation.runs_emulated(options.exe):
                    # Every instruction of the window's thread is translated: its answers would
                    # time qemu-user, several times slower, not the program.
                    checks.skip(name, "the 32-bit program runs emulated by qemu-user here")
                    continue
                checks.run(name, step)
    except Exception as error:
        checks.failed += 1
        print("FAIL setting up: %s" % error, flush=True)
    except (KeyboardInterrupt, SystemExit) as stop:
        checks.failed += 1
        status = stop.code if isinstance(stop, SystemExit) else 130
        print("FAIL interrupted", flush=True)
    finally:
        processes.stop_all()
        checksumming.join()
    print("e2e took %.0f s" % (time.monotonic() - started))
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return status or (1 if checks.failed or not checks.passed else 0)


if __name__ == "__main__":
    sys.exit(main())
