#!/usr/bin/python3
"""An X11 drag source for files, as a file manager offers them (XDND, text/uri-list).

Shows one small window. Each line read from standard input is a JSON list of absolute paths;
the next drag that starts in the window offers exactly those files. Events are written to
standard output, one per line, for the driver to wait on:
  ready <X window id>        the window is mapped
  armed                       a new list was taken
  data <n>                    the drop target asked for the data; n URIs were sent
  accepted                    the drop target said, over the pointer, that it takes the drop
  failed <why>                the drag ended without a drop (GTK's reason: no-target, ...)
  end                         the drag ended (dropped or not)
"""
import json
import sys
from urllib.parse import quote

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11, GLib, Gtk  # noqa: E402,F401

URI_LIST = 0


def file_uri(path):
    return "file://" + quote(path, safe="/")


def say(line):
    print(line, flush=True)


class DragSource:
    def __init__(self):
        self.uris = []
        self.context = None
        self.window = Gtk.Window(title="e2e drag source")
        self.window.set_default_size(160, 120)
        self.window.move(0, 0)
        area = Gtk.EventBox()
        area.add(Gtk.Label(label="drag from here"))
        area.drag_source_set(
            Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY | Gdk.DragAction.MOVE
        )
        targets = Gtk.TargetList.new([])
        targets.add_uri_targets(URI_LIST)
        area.drag_source_set_target_list(targets)
        area.connect("drag-begin", self.on_begin)
        area.connect("drag-data-get", self.on_data_get)
        area.connect("drag-failed", self.on_failed)
        area.connect("drag-end", self.on_end)
        self.window.add(area)
        self.window.connect("map-event", self.on_mapped)
        self.window.connect("destroy", Gtk.main_quit)
        GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, self.on_input)
        self.window.show_all()

    def on_mapped(self, *_):
        say("ready %d" % self.window.get_window().get_xid())

    def on_begin(self, _widget, context):
        self.context = context
        GLib.timeout_add(20, self.watch_acceptance, context)

    def watch_acceptance(self, context):
        # The target's answers to the pointer's positions set the drag's action; none is set
        # while the target has not answered, or refuses.
        if context is not self.context:
            return False
        if context.get_selected_action():
            say("accepted")
            return False
        return True

    def on_failed(self, _widget, _context, result):
        say("failed %s" % result.value_nick)
        # Handled: no animation of the drag flying back delays the drag's end.
        return True

    def on_end(self, *_):
        self.context = None
        say("end")

    def on_data_get(self, _widget, _context, data, _info, _time):
        data.set_uris(self.uris)
        say("data %d" % len(self.uris))

    def on_input(self, source, condition):
        line = source.readline()
        if not line:
            Gtk.main_quit()
            return False
        # Made before the drag: Wine's target waits only half a second for the data, asked for
        # as the pointer enters it, and quoting many thousand names can take longer.
        self.uris = [file_uri(p) for p in json.loads(line)]
        say("armed")
        return True


if __name__ == "__main__":
    DragSource()
    Gtk.main()
