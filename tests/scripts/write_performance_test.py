#!/usr/bin/python3
"""scripts/write-performance over figures of scripts/bench's form: the page gets its figures and
a link to the picture below its line, the text above it stays; the picture is an SVG that names
every reader of each panel with its time, sumvane-cli's bar in a colour of its own, and the same
figures draw the same bytes.

  write_performance_test.py ROOT

Prints each fault and exits 1 when there is any.
"""

import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def pair(peer, name, ours, theirs):
    return {"peer": peer, "name": name, "ours_s": ours, "theirs_s": theirs,
            "ours_cpu_s": ours, "theirs_cpu_s": theirs}


FIGURES = {
    "runs": 10, "warmup": 2, "disk": None,
    "machine": {"processor": "a processor", "processors": 2, "linux": "6", "time": "now"},
    "workloads": {
        "cached_file": {"title": "1 GiB file", "ours": "sumvane-cli", "pairs": [
            pair("sequential", "sumvane-cli -j 1", 0.0634, 0.1056),
            pair("dd", "dd", 0.0630, 0.0871),
            pair("isal", "ISA-L crc32_gzip_refl reader", 0.0640, 0.1010),
            pair("rhash", "rhash --crc32", 0.0635, 0.4120)]},
        "small_files": {"title": "10,000 small files", "ours": "sumvane-cli", "pairs": [
            pair("sequential", "sumvane-cli -j 1", 0.250, 0.390),
            pair("files_reader", "minimal C reader over ISA-L", 0.251, 0.180),
            pair("7zz", "7zz h -scrcCRC32", 0.249, 0.610),
            pair("excluded", "sumvane-cli, 5 --exclude patterns", 0.250, 0.252)]},
    },
    "text_area": {"blocks": 10, "runs": 1, "characters": 100, "blocks_s": 1.0,
                  "settext_s": 0.5, "replacesel_s": 0.5},
    "window_run": None,
}
LINE = "<!-- Written by scripts/write-performance from the figures of scripts/bench. -->"
SVG = "{http://www.w3.org/2000/svg}"


def main():
    root = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        figures = os.path.join(folder, "figures.json")
        with open(figures, "w") as f:
            json.dump(FIGURES, f)
        page = os.path.join(folder, "performance.md")
        drawn = []
        for picture in ("a.svg", "b.svg"):
            with open(page, "w") as f:
                f.write("The author's text.\n\n" + LINE + "\nlast run's figures\n")
            subprocess.run(["/usr/bin/python3", os.path.join(root, "scripts/write-performance"),
                            figures, "--page", page, "--picture", os.path.join(folder, picture)],
                           check=True, stdout=subprocess.DEVNULL)
            drawn.append(open(os.path.join(folder, picture), "rb").read())
        text = open(page, encoding="utf-8").read()
        if not text.startswith("The author's text.\n\n" + LINE + "\n") or "last run's" in text:
            problems.append("the page's own text was changed, or last run's figures kept")
        if "](b.svg)" not in text:
            problems.append("the page has no link to its picture")
        if drawn[0] != drawn[1]:
            problems.append("the same figures drew different bytes")
        svg = ElementTree.fromstring(drawn[0])
        words = {"".join(t.itertext()).strip() for t in svg.iter(SVG + "text")}
        # Per file: 10,000 files in 0.25 s are 25 µs a file; the 1 GiB file 63.5 ms, the median
        # of sumvane-cli over its four pairs.
        for wanted in ("sumvane-cli", "sumvane-cli -j 1", "dd", "ISA-L crc32_gzip_refl reader",
                       "rhash --crc32", "minimal C reader over ISA-L", "7zz h -scrcCRC32",
                       "25", "39", "18", "61", "63.5", "412"):
            if wanted not in words:
                problems.append(f"the picture does not show {wanted!r}")
        if "sumvane-cli, 5 --exclude patterns" in words:
            problems.append("the picture shows the exclusions' row, which is no reader")
        if b"#c0392b" not in drawn[0]:
            problems.append("sumvane-cli's bar has no colour of its own")
    for problem in problems:
        print(f"write_performance_test: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
