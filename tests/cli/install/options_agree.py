#!/usr/bin/python3
"""The options of sumvane-cli's --help, its manual page and its bash, zsh and fish completions
are the same, each with the same kind of value; each shell, asked as a user's Tab asks it, offers
file names after an option that takes a file and no option after "--".

  options_agree.py --program P --page PAGE.1 --bash FILE --zsh FILE --fish FILE

Prints each difference and exits 1 when there is any. An option added to the program goes into
cli/install/sumvane-cli.1.scd.in and cli/install/completions/ too.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

# The values --help names that are files; any other value (N, TEXT, PATTERN) is typed.
FILE_VALUES = {"FILE", "DATA"}
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"


def output_of(command, folder=None):
    """Standard output of a command that must succeed and say nothing on standard error: a
    completion that a shell cannot read fails here with the shell's own words."""
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if result.returncode != 0 or result.stderr:
        raise SystemExit(f"options_agree: {command[0]} failed ({result.returncode}): {result.stderr}")
    return result.stdout


def value_kind(metavar):
    if metavar is None:
        return "none"
    return "file" if metavar in FILE_VALUES else "typed"


def help_options(program):
    """Option name -> kind of value, from the option list of --help ("  -o FILE, --output FILE")."""
    text = output_of([program, "--help"])
    options = {}
    for line in text.splitlines():
        # Each name, with the value it takes in capitals, then ", " and the next name.
        rest = line[2:] if line.startswith("  -") else ""
        while found := re.match(r"(-[-\w]*)(?: ([A-Z]+)\b)?(, )?", rest):
            options[found.group(1)] = value_kind(found.group(2))
            rest = rest[found.end() :] if found.group(3) else ""
    return options


def page_options(page):
    """Option name -> kind of value, from the headings of the page's OPTIONS section: the lines
    that an indented paragraph follows."""
    lines = open(page, encoding="utf-8").read().splitlines()
    start = lines.index(".SH OPTIONS")
    section = lines[start + 1 :]
    section = section[: next((i for i, l in enumerate(section) if l.startswith(".SH ")), None)]
    options = {}
    for line, following in zip(section, section[1:]):
        if not (line.startswith(r"\fB-") and following.startswith(".RS")):
            continue
        for item in line.split(", "):
            found = re.fullmatch(r"\\fB([^\\]+)\\fR(?: \\fI([^\\]+)\\fR)?", item.strip())
            if not found:
                raise SystemExit(f"{page}: an option heading not understood: {line}")
            options[found.group(1).replace(r"\-", "-")] = value_kind(found.group(2))
    return options


def bash_complete(script, folder, words):
    """What bash offers for the last of `words`, as Tab asks the completion function."""
    line = " ".join(words)
    program = f"""
source {BASH_COMPLETION}
source "$1"
function=$(complete -p sumvane-cli | sed -n 's/.*-F \\([^ ]*\\) .*/\\1/p')
shift
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE={line!r}
COMP_POINT=${{#COMP_LINE}}
"$function" sumvane-cli "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    offered = output_of(["bash", "-c", program, "bash", script, *words], folder)
    return {word for word in offered.splitlines() if word}


def fish_complete(script, folder, line):
    offered = output_of(["fish", "--no-config", "-c", "source $argv[1]; complete -C $argv[2]",
                         script, line], folder)
    return {entry.split("\t")[0] for entry in offered.splitlines()}


def fish_options(script):
    """Option name -> kind of value, from the completions fish holds once the script is read:
    --force-files after a file option, --exclusive (a value, no file names) after a typed one."""
    options = {}
    for line in output_of(["fish", "--no-config", "-c", "source $argv[1]; complete -c sumvane-cli",
                           script]).splitlines():
        found = re.search(r" -([sl]) (\S+)", line)
        if found:
            kind = "file" if "--force-files" in line else "typed" if "--exclusive" in line else "none"
            options[("-" if found.group(1) == "s" else "--") + found.group(2)] = kind
    return options


def zsh_arguments(script):
    """The words the completion gives _arguments, as zsh itself expands them, and its flags."""
    program = '_arguments() { print -rl -- "$@" }; source "$1"'
    return output_of(["zsh", "-f", "-c", program, "zsh", script]).splitlines()


def zsh_options(words):
    """Option name -> kind of value, from the _arguments words ('(-o --output)-o+[...]:x:_files')."""
    options = {}
    for word in words:
        found = re.match(r"(?:\([^)]*\))?\*?(-[-\w]+?)[=+]?-?\[[^]]*\](.*)$", word)
        if found:
            action = found.group(2)
            kind = "none" if not action else "file" if "_files" in action else "typed"
            options[found.group(1)] = kind
    return options


def compare(what, found, expected, problems):
    for name in sorted(expected.keys() - found.keys()):
        problems.append(f"{what} lacks {name}, which --help has")
    for name in sorted(found.keys() - expected.keys()):
        problems.append(f"{what} has {name}, which --help has not")
    for name in sorted(found.keys() & expected.keys()):
        if found[name] != expected[name]:
            problems.append(f"{what}: {name} takes {found[name]}, --help says {expected[name]}")


def main():
    arguments = argparse.ArgumentParser()
    for name in ("program", "page", "bash", "zsh", "fish"):
        arguments.add_argument("--" + name, required=True)
    given = arguments.parse_args()
    given.bash, given.fish, given.zsh = map(os.path.abspath, (given.bash, given.fish, given.zsh))

    expected = help_options(given.program)
    options = {name: kind for name, kind in expected.items() if name != "--"}
    long_options = {name for name in options if name.startswith("--")}
    problems = []
    if not {"--help", "--"} <= expected.keys():
        problems.append(f"--help lists no options that could be read: {sorted(expected)}")

    compare("the manual page", page_options(given.page), expected, problems)

    words = zsh_arguments(given.zsh)
    compare("the zsh completion", zsh_options(words), options, problems)
    if "-S" not in words:
        problems.append("the zsh completion offers options after --: _arguments lacks -S")

    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "a-file"), "w").close()
        offered = bash_complete(given.bash, folder, ["sumvane-cli", "-"])
        compare("the bash completion", {name: None for name in offered},
                {name: None for name in long_options}, problems)
        if bash_complete(given.bash, folder, ["sumvane-cli", "--che"]) != {"--check"}:
            problems.append("bash does not complete --che to --check")
        compare("the fish completion", fish_options(given.fish), options, problems)

        # After each option's value, and after "--".
        for name, kind in options.items():
            if kind == "none":
                continue
            wants = {"a-file"} if kind == "file" else set()
            for shell, offered in (
                ("bash", bash_complete(given.bash, folder, ["sumvane-cli", name, ""])),
                ("fish", fish_complete(given.fish, folder, f"sumvane-cli {name} ")),
            ):
                if offered != wants:
                    problems.append(f"{shell} after {name} offers {sorted(offered)}, "
                                    f"not {sorted(wants)}")
        if bash_complete(given.bash, folder, ["sumvane-cli", "--", ""]) != {"a-file"}:
            problems.append("bash offers no file name after --")
        for shell, offered in (
            ("bash", bash_complete(given.bash, folder, ["sumvane-cli", "--", "-"])),
            ("fish", fish_complete(given.fish, folder, "sumvane-cli -- -")),
        ):
            if offered:
                problems.append(f"{shell} offers options after --: {sorted(offered)}")

    for problem in problems:
        print(f"options_agree: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
