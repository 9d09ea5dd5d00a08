"""Drops files onto a window the way a file manager does: an X11 drag source (drag_source.py)
offers them as text/uri-list, and the pointer carries them across with xdotool."""
import json
import os
import queue
import subprocess
import threading
import time

import waits

HERE = os.path.dirname(os.path.abspath(__file__))
ATTEMPTS = 3
# Wine's own conversion of thousands of names, in a 32-bit build that runs emulated, under load.
ACCEPTANCE_WAIT = 30


class DragSource:
    def __init__(self, processes, desktop):
        self.desktop = desktop
        self.events = queue.Queue()
        self.process = processes.start(
            "drag source",
            ["/usr/bin/python3", os.path.join(HERE, "drag_source.py")],
            env=desktop.env,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
        )
        threading.Thread(target=self._read_events, daemon=True).start()
        ready = self._next_event("the drag source's window", 20)
        self.window = int(ready.split()[1])

    def _read_events(self):
        for line in self.process.stdout:
            self.events.put(line.strip())
        self.events.put("exited")

    def _next_event(self, what, timeout):
        try:
            event = self.events.get(timeout=timeout)
        except queue.Empty:
            raise waits.TimedOut("%s: no answer within %.0f s" % (what, timeout))
        if event == "exited":
            raise RuntimeError("the drag source ended unexpectedly")
        return event

    def drop(self, paths, target_point, on_release=lambda: None):
        """Drags `paths` from the source window and releases them at target_point (root
        coordinates), calling on_release just before the button goes up. Returns the number of
        files the target asked for. A drag that the target did not take delivered nothing to the
        window, and is made again, each attempt said in the output."""
        while not self.events.empty():
            self.events.get_nowait()
        self.process.stdin.write(json.dumps(paths) + "\n")
        self.process.stdin.flush()
        self._expect("armed", 10)
        for attempt in range(1, ATTEMPTS + 1):
            delivered, failure = self._drag(target_point, on_release)
            if not failure:
                return delivered
            print("     (drag %d of %d delivered nothing: %s)" % (attempt, ATTEMPTS, failure),
                  flush=True)
        raise AssertionError("%d drags delivered nothing" % ATTEMPTS)

    def _drag(self, target_point, on_release):
        """One drag: (files the target asked for, None) once dropped, or (0, why) when the drag
        ended without a drop."""
        while not self.events.empty():
            self.events.get_nowait()
        x, y, width, height = self.desktop.geometry(self.window)
        start = (x + width // 2, y + height // 2)
        self.desktop.xdotool("mousemove", *start)
        self.desktop.xdotool("mousedown", 1)
        # Past the toolkit's drag threshold first, then across in steps, so that both sides
        # see the motion that the drag protocol is built on.
        for step in range(1, 5):
            self._move(start[0] + 5 * step, start[1] + 5 * step)
        tx, ty = target_point
        for step in range(1, 11):
            self._move(
                start[0] + 20 + (tx - start[0] - 20) * step // 10,
                start[1] + 20 + (ty - start[1] - 20) * step // 10,
            )
        self._move(tx + 1, ty + 1)
        self._move(tx, ty)

        # Wine takes the data as the pointer enters the window, on the window's thread, and
        # answers the pointer's positions only after that: a release before its answer would
        # drop on nothing. It waits half a second for the data, and refuses the drag when it
        # comes later.
        delivered = 0
        accepted = False
        deadline = time.monotonic() + ACCEPTANCE_WAIT
        while not accepted and time.monotonic() < deadline:
            try:
                event = self.events.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                break
            if event == "exited":
                raise RuntimeError("the drag source ended unexpectedly")
            if event.startswith("data "):
                delivered = int(event.split()[1])
            accepted = event == "accepted"
        on_release()
        self.desktop.xdotool("mouseup", 1)

        # Wine confirms the drop once it has posted the window its WM_DROPFILES. An answer that
        # came after the wait above still makes the release a drop: only the drag's end tells.
        failure = None
        while True:
            event = self._next_event("the drop", 180)
            if event.startswith("data "):
                delivered = int(event.split()[1])
            elif event.startswith("failed "):
                failure = "the drag %s" % event
            elif event == "end":
                if not failure and not delivered:
                    failure = "the target asked for no data"
                return (0 if failure else delivered), failure

    def _move(self, x, y):
        self.desktop.xdotool("mousemove", x, y)
        time.sleep(0.03)

    def _expect(self, wanted, timeout):
        event = self._next_event(wanted, timeout)
        if event != wanted:
            raise RuntimeError("drag source: expected %s, got %s" % (wanted, event))
