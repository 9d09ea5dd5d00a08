#!/usr/bin/python3
"""CHANGELOG.md as a Debian changelog, one entry for each "## VERSION ..." section, newest
first, as the package's /usr/share/doc/sumvane-cli/changelog.gz.

  changelog.py CHANGELOG.md MAINTAINER WHEN

WHEN (seconds since 1970) dates a version whose heading names no date ("not yet released");
"## 1.2.0 (2026-05-01)" is dated at noon UTC of its day. A paragraph becomes an item, and its
list's points the points under it, wrapped to 80 columns.
"""

import datetime
import email.utils
import re
import sys
import textwrap


def sections(text):
    """(version, date or None, body lines) for each "## " section."""
    found = []
    for line in text.splitlines():
        heading = re.match(r"## (\S+)(?: \((\d{4}-\d\d-\d\d)\))?", line)
        if heading:
            found.append((heading.group(1), heading.group(2), []))
        elif found:
            found[-1][2].append(line)
    return found


def paragraphs(lines):
    """Runs of text: a point ("- ") and its indented lines are one, a plain paragraph another."""
    runs = []
    for line in lines:
        if not line.strip():
            runs.append(None)
        elif line.startswith("- ") or not runs or runs[-1] is None:
            runs.append(line)
        else:
            runs[-1] += " " + line.strip()
    return [run for run in runs if run]


def entry(version, date, lines, maintainer, when):
    body = []
    for run in paragraphs(lines):
        if run.startswith("- "):
            body += textwrap.wrap(run[2:], 80, initial_indent="    - ", subsequent_indent="      ",
                                  break_on_hyphens=False)
        else:
            body += textwrap.wrap(run, 80, initial_indent="  * ", subsequent_indent="    ",
                                  break_on_hyphens=False)
    if date:
        day = datetime.datetime.fromisoformat(date).replace(hour=12, tzinfo=datetime.timezone.utc)
        when = day.timestamp()
    stamp = email.utils.formatdate(when, usegmt=False).replace("-0000", "+0000")
    return "\n".join([f"sumvane-cli ({version}) unstable; urgency=medium", "", *body, "",
                      f" -- {maintainer}  {stamp}", ""])


def main():
    source, maintainer, when = sys.argv[1], sys.argv[2], int(sys.argv[3])
    text = open(source, encoding="utf-8").read()
    print("\n".join(entry(*section, maintainer, when) for section in sections(text)), end="")


if __name__ == "__main__":
    main()
