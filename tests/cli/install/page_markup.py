#!/usr/bin/python3
"""No scdoc markup is left in the rendered manual page: outside its literal blocks (.nf to .fi),
once the fonts that scdoc did set are taken out, no word is still wrapped in "_" or "*", as
"-o_FILE_" is when the markup touches a word that scdoc does not part it from.

  page_markup.py PAGE.1

Prints each line that holds such a pair, with its number, and exits 1 when there is any.
"""

import re
import sys

# A run of text in a font that scdoc set: "\fBword\fR", "\fIword\fR".
FONT_RUN = re.compile(r"\\f[BI].*?\\f[RP]")
# What is left of scdoc's markup: "_word_" or "*word*", the marks touching the word.
MARKUP = re.compile(r"_[^_\s](?:[^_]*[^_\s])?_|\*[^*\s](?:[^*]*[^*\s])?\*")


def leftovers(lines):
    literal = False
    for number, line in enumerate(lines, 1):
        if line.startswith(".nf"):
            literal = True
        elif line.startswith(".fi"):
            literal = False
        elif not literal and not line.startswith('.\\"'):
            text = FONT_RUN.sub(" ", line).replace("\\&", "").replace("\\-", "-")
            if MARKUP.search(text):
                yield number, line


def main():
    page = sys.argv[1]
    found = list(leftovers(open(page, encoding="utf-8").read().splitlines()))
    for number, line in found:
        print(f"{page}:{number}: scdoc markup left in the page: {line}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
