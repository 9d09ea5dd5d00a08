#!/usr/bin/python3
"""Draws the application icon and writes it as resources/sumvane.ico.

The icon is a document sheet with a folded corner and a green check mark: a file
that has been checked. Each size is drawn on its own pixel grid (edges snapped to
whole pixels, strokes one target pixel wide) at eight times the size and then
box-filtered down, so the small images stay crisp instead of being a blurred copy
of the large one.

The images are stored as classic 32-bit DIBs with an AND mask rather than PNG, which
every Windows version reads at every size, and which keeps the file byte-for-byte
reproducible.

Usage: /usr/bin/python3 resources/make_icon.py [--preview PNG]
"""

import argparse
import pathlib
import struct

from PIL import Image, ImageDraw

IconSizes = (32, 24, 16)
Supersample = 8

SheetFill = (252, 252, 250, 255)
SheetEdge = (64, 74, 90, 255)
FoldFill = (214, 220, 229, 255)
TextLine = (160, 170, 184, 255)
CheckHalo = (255, 255, 255, 255)
CheckFill = (30, 150, 64, 255)


def draw_icon(size):
    """Returns the RGBA image of the icon at size x size pixels."""
    s = Supersample
    big = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)

    def snap(fraction):
        # A position as a fraction of the icon, on a whole pixel of the target size.
        return round(fraction * size) * s

    px = s  # one target pixel in supersampled units
    left, right = snap(0.16), snap(0.78)
    top, bottom = snap(0.06), snap(0.94)
    fold = snap(0.25)

    sheet = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    d.polygon(sheet, fill=SheetEdge)
    # Inset by one pixel; the diagonal's corners move by tan(22.5 degrees) of a pixel more.
    slant = round(px * 0.414)
    inner = [
        (left + px, top + px),
        (right - fold - slant, top + px),
        (right - px, top + fold + slant),
        (right - px, bottom - px),
        (left + px, bottom - px),
    ]
    d.polygon(inner, fill=SheetFill)
    d.polygon([(right - fold, top), (right - fold, top + fold), (right, top + fold)], fill=SheetEdge)
    d.polygon(
        [(right - fold + px, top + 2 * px), (right - fold + px, top + fold - px), (right - 2 * px, top + fold - px)],
        fill=FoldFill,
    )

    # Lines of text on the sheet; fewer at the small sizes, where they would merge.
    line_rows = (0.22, 0.34, 0.46) if size >= 24 else (0.25, 0.44)
    for i, row in enumerate(line_rows):
        y = snap(row)
        end = right - fold - 2 * px if i == 0 else right - 3 * px
        d.rectangle([left + 3 * px, y, end - 1, y + px - 1], fill=TextLine)

    # The check mark, running past the sheet's right edge, with a white halo that
    # keeps it apart from the sheet's outline.
    stroke = max(2, round(size * 0.12)) * px
    check = [
        (size * s * 0.36, size * s * 0.66),
        (size * s * 0.55, size * s * 0.84),
        (size * s * 0.92, size * s * 0.44),
    ]
    draw_stroke(d, check, stroke + 2 * px, CheckHalo)
    draw_stroke(d, check, stroke, CheckFill)

    return big.resize((size, size), Image.BOX)


def draw_stroke(d, points, width, colour):
    """A polyline with round joints and caps."""
    d.line(points, fill=colour, width=width, joint="curve")
    r = width / 2
    for x, y in (points[0], points[-1]):
        d.ellipse([x - r, y - r, x + r, y + r], fill=colour)


def dib_of(image):
    """The icon image as a bottom-up 32-bit BGRA DIB followed by its 1-bit AND mask."""
    w, h = image.size
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b, a = image.getpixel((x, y))
            rows.append(struct.pack("BBBB", b, g, r, a))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(h)):
        row = bytearray(mask_stride)
        for x in range(w):
            if image.getpixel((x, y))[3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + b"".join(rows) + bytes(mask)


def ico_of(images):
    """An .ico file holding the images in the given order."""
    count = len(images)
    directory = struct.pack("<HHH", 0, 1, count)
    offset = len(directory) + 16 * count
    entries, blobs = b"", b""
    for image in images:
        blob = dib_of(image)
        w, h = image.size
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return directory + entries + blobs


def preview_of(images, scale=8):
    """The images side by side, enlarged without smoothing, on a checkerboard."""
    gap = 16
    width = sum(i.size[0] * scale for i in images) + gap * (len(images) + 1)
    height = max(i.size[1] * scale for i in images) + 2 * gap
    sheet = Image.new("RGBA", (width, height), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for y in range(0, height, scale):
        for x in range(0, width, scale):
            if (x // scale + y // scale) % 2:
                d.rectangle([x, y, x + scale - 1, y + scale - 1], fill=(204, 204, 204, 255))
    x = gap
    for image in images:
        big = image.resize((image.size[0] * scale, image.size[1] * scale), Image.NEAREST)
        sheet.alpha_composite(big, (x, gap))
        x += big.size[0] + gap
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", type=pathlib.Path, help="also write the images enlarged to this PNG")
    args = parser.parse_args()

    images = [draw_icon(size) for size in IconSizes]
    target = pathlib.Path(__file__).resolve().parent / "sumvane.ico"
    target.write_bytes(ico_of(images))
    print(f"wrote {target}")
    if args.preview:
        args.preview.parent.mkdir(parents=True, exist_ok=True)
        preview_of(images).save(args.preview)
        print(f"wrote {args.preview}")


if __name__ == "__main__":
    main()
