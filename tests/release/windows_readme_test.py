#!/usr/bin/python3
"""The archive's README.txt as scripts/lib/windows_readme.py makes it: the version where
README-windows.txt asks for it, the version's changes headed by the version and the day of its
release (the commit's day for a section not yet released, else the heading's own), no Markdown
left, every line ended by CR LF.

  windows_readme_test.py ROOT

Prints each fault and exits 1 when there is any.
"""

import os
import subprocess
import sys
import tempfile

CHANGELOG = """# Changes

## {heading}

Sumvane.exe, the window:
- pick them with **Browse...**; each block ends in `={{LOCALVERSION?}}`, see
  [CHANGELOG.md](CHANGELOG.md).

## 1.0.0 (2020-01-01)

- the older version's line
"""
# 2027-01-15 08:00 UTC.
WHEN = 1800000000


def main():
    root = sys.argv[1]
    problems = []
    cases = [("1.1.0 (not yet released)", "Version 1.1.0, released 2027-01-15"),
             ("1.2.0 (2026-05-01)", "Version 1.2.0, released 2026-05-01")]
    for heading, title in cases:
        with tempfile.TemporaryDirectory() as folder:
            changelog = os.path.join(folder, "CHANGELOG.md")
            with open(changelog, "w", encoding="utf-8") as f:
                f.write(CHANGELOG.format(heading=heading))
            made = subprocess.run(
                ["/usr/bin/python3", os.path.join(root, "scripts/lib/windows_readme.py"), "1.1.0",
                 str(WHEN), os.path.join(root, "docs/README-windows.txt"), changelog],
                capture_output=True, check=True).stdout
        text = made.decode("utf-8")
        if text.replace("\r\n", "").count("\n") or text.replace("\r\n", "").count("\r"):
            problems.append(f"{heading}: a line not ended by CR LF")
        lines = text.split("\r\n")
        end = lines.index("Changes in this version")
        if lines[end + 2:end + 8] != [
                title, "", "Sumvane.exe, the window:",
                "- pick them with Browse...; each block ends in ={LOCALVERSION?}, see",
                "  CHANGELOG.md.", ""]:
            problems.append(f"{heading}: the changes read {lines[end + 2:end + 8]}")
        if "the older version's line" in text:
            problems.append(f"{heading}: an older version's changes are in")
        if "@" in "".join(lines[:end]) or "Sumvane 1.1.0" not in lines[0]:
            problems.append(f"{heading}: the version is not filled in: {lines[0]}")
    for problem in problems:
        print(f"windows_readme_test: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
