"""What the end-to-end run needs before it starts, each named with where it comes from, so
that a missing piece is reported as such rather than as a failing check."""
import os
import shutil
import subprocess

TOOLS = {
    "Xvfb": "package xvfb",
    "openbox": "package openbox",
    "xdotool": "package xdotool",
    "xprop": "package x11-utils",
    "xwininfo": "package x11-utils",
    "xdpyinfo": "package x11-utils",
    "import": "package imagemagick",
    "identify": "package imagemagick",
    "/usr/lib/wine/wine64": "package wine64",
    "/usr/lib/wine/wineserver": "package wine64",
}

GTK_CHECK = 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk'


def missing(root, exe):
    """Returns one line per missing piece; empty when everything is there."""
    gaps = []
    for tool, source in TOOLS.items():
        if not shutil.which(tool):
            gaps.append("%s (%s; scripts/setup installs it)" % (tool, source))
    gtk = subprocess.run(
        ["/usr/bin/python3", "-c", GTK_CHECK], capture_output=True, env=dict(os.environ, DISPLAY="")
    )
    if gtk.returncode != 0:
        gaps.append(
            "GTK 3 for /usr/bin/python3 (packages python3-gi and gir1.2-gtk-3.0; "
            "scripts/setup installs them)"
        )
    if not os.path.isfile(os.path.join(root, "build", "wineprefix", "system.reg")):
        gaps.append("the Wine prefix build/wineprefix (scripts/setup makes it)")
    build = "cmake --preset win64 && cmake --build --preset win64"
    if not os.path.isfile(exe):
        gaps.append("the program %s (build it: %s)" % (exe, build))
    helpers = os.path.join(root, "build", "win64", "tests", "e2e")
    for helper in ("e2e_clipboard_text.exe", "e2e_window_controls.exe", "e2e_accessible_name.exe",
                   "e2e_stop_key_timing.exe"):
        if not os.path.isfile(os.path.join(helpers, helper)):
            gaps.append("the test helper %s (build it: %s)" % (os.path.join(helpers, helper), build))
    return gaps
