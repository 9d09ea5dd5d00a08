"""The report text worked out independently of the program: checksums from Python's zlib,
the order and the block layout as a user of the tool expects them."""
import os
import zlib

PLACEHOLDER = "={LOCALVERSION?}"
CHUNK = 1 << 20


def crc32_of(path):
    value = 0
    with open(path, "rb") as f:
        while chunk := f.read(CHUNK):
            value = zlib.crc32(chunk, value)
    return value


def intake(paths):
    """The files one drop or one dialog choice reports on: existing files only, each once
    regardless of letter case, in case-blind order of their full paths."""
    seen = {}
    for path in paths:
        if os.path.isfile(path):
            seen.setdefault(path.casefold(), path)
    return [seen[key] for key in sorted(seen)]


def blocks(paths, checksums):
    """The lines one report run appends: [name], value={LOCALVERSION?}, an empty line."""
    lines = []
    for path in intake(paths):
        lines += ["[%s]" % os.path.basename(path), "%d%s" % (checksums[path], PLACEHOLDER), ""]
    return lines


def clipboard_text(lines):
    """The text the copy button puts on the clipboard: the lines joined by CR LF, trimmed of
    every character up to U+0020 at both ends."""
    text = "".join(line + "\r\n" for line in lines)
    trim = "".join(chr(c) for c in range(33))
    return text.strip(trim)
