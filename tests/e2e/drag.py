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

    def drop(self, paths, target_point):
        """Drags `paths` from the source window and releases them at target_point (root
        coordinates). Returns the number of files the target asked for."""
        while not self.events.empty():
            self.events.get_nowait()
        self.process.stdin.write(json.dumps(paths) + "\n")
        self.process.stdin.flush()
        self._expect("armed", 10)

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
        time.sleep(0.2)
        self.desktop.xdotool("mouseup", 1)

        # The drop target confirms the drop only once its handler has run, which for a large
        # file takes as long as its checksum.
        delivered = 0
        while True:
            event = self._next_event("the drop", 20 if not delivered else 180)
            if event.startswith("data "):
                delivered = int(event.split()[1])
            elif event == "end":
                return delivered

    def _move(self, x, y):
        self.desktop.xdotool("mousemove", x, y)
        time.sleep(0.03)

    def _expect(self, wanted, timeout):
        event = self._next_event(wanted, timeout)
        if event != wanted:
            raise RuntimeError("drag source: expected %s, got %s" % (wanted, event))
