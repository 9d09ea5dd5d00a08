#!/usr/bin/python3
"""The release archive's README.txt: docs/README-windows.txt with the version in place of
@VERSION@ and, in place of @CHANGES@, the version's own section of CHANGELOG.md (its first
"## " section) as plain text for Notepad: headed by the version and the day of its release,
without Markdown's marks, lines ended by CR LF.

  windows_readme.py VERSION WHEN README-windows.txt CHANGELOG.md > README.txt

WHEN (seconds since 1970, the commit's time) dates a section whose heading names no day ("not
yet released" in the repository until the release); a heading's own day stays.
"""

import datetime
import re
import sys


def changes(changelog, when):
    text = open(changelog, encoding="utf-8").read()
    sections = re.split(r"^(?=## )", text, flags=re.M)
    section = next(s for s in sections if s.startswith("## ")).rstrip("\n").split("\n")
    heading = re.match(r"## (\S+)(?: \((\d{4}-\d\d-\d\d)\))?", section[0])
    day = heading.group(2) or datetime.datetime.fromtimestamp(
        when, datetime.timezone.utc).strftime("%Y-%m-%d")
    body = "\n".join(section[1:])
    body = re.sub(r"\[([^]]*)\]\([^)]*\)", r"\1", body)  # a link: its text
    body = body.replace("**", "").replace("`", "")
    return f"Version {heading.group(1)}, released {day}\n{body}\n"


def main():
    version, when, readme, changelog = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    text = open(readme, encoding="utf-8").read().replace("@VERSION@", version)
    text = text.replace("@CHANGES@\n", changes(changelog, when))
    sys.stdout.buffer.write(text.replace("\n", "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
