#!/usr/bin/python3
"""Shows Sumvane.exe as a user first meets it: opens the window on a private display, drops a
few example files on it and saves a picture of the window with its blocks.

Usage: showcase.py --exe PATH --picture PATH [--dpi N]  (N pixels per inch, 96 by default)"""
import argparse
import os
import sys

import desktop as desktop_module
import drag as drag_module
import processes as processes_module
import sumvane_app
import waits

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

EXAMPLES = {
    "readme.txt": b"Sumvane computes the CRC-32 of files.\r\n",
    "data.bin": bytes(range(256)) * 64,
    "Setup.exe": b"MZ" + bytes(4094),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--picture", required=True)
    parser.add_argument("--dpi", type=int, default=96, help="the display's scale: 144 is 150%%")
    options = parser.parse_args()

    folder = os.path.join(ROOT, "build", "showcase")
    os.makedirs(folder, exist_ok=True)
    for name, content in EXAMPLES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)

    processes_module.end_on_terminate()
    processes = processes_module.Processes()
    try:
        desktop = desktop_module.Desktop(processes)
        desktop.start()
        wine = sumvane_app.Wine(ROOT, desktop, processes)
        wine.prepare(options.dpi)
        clipboard = sumvane_app.Clipboard(wine, folder)
        window = sumvane_app.SumvaneWindow(wine, desktop, clipboard)
        window.start(os.path.abspath(options.exe), folder)
        drag = drag_module.DragSource(processes, desktop)
        paths = [os.path.join(folder, name) for name in EXAMPLES]
        drag.drop(paths, window.text_area().centre())
        # The drop is delivered before the run has shown its blocks: on a busy machine the
        # picture could show one of them.
        names = ["[%s]" % name for name in EXAMPLES]
        waits.until("the blocks of the dropped files",
                    lambda: all(name in window.text_area().text for name in names), 60,
                    interval=0.2)
        x, y, width, height = desktop.geometry(window.x_window)
        left, right, top, bottom = desktop.frame_extents(window.x_window) or (0, 0, 0, 0)
        desktop.screenshot(os.path.abspath(options.picture),
                           (x - left, y - top, width + left + right, height + top + bottom))
        print("Saved " + os.path.abspath(options.picture))
        return 0
    except Exception as error:
        print("showcase: %s" % error, file=sys.stderr)
        return 1
    finally:
        processes.stop_all()


if __name__ == "__main__":
    sys.exit(main())
