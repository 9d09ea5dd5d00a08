#!/usr/bin/python3
"""The release walk-through of a document, typed as the document writes it: its commands taken
from its own text and run in one shell session (sh, or cmd under Wine), from an empty git
repository to the second release. Each command must print what the document shows under it;
at the end the data holds what Python's zlib says it must, and git holds both releases.

  walk_through.py --document FILE --shell sh --program PROGRAM
  walk_through.py --document FILE --shell cmd --program PROGRAM.exe --wine-run cmake/wine-run
                  --git walk_git.exe

The documents hold it in the same form: the text from "A release as a build script makes it"
to the next paragraph that is no part of it; commands in code (a ``` block, or lines indented
in a text file), each followed by the lines it prints. In sh a command begins with "$ "; in cmd
with one of the words a build script there uses. The first "--check" begins the next release,
for which the release's files change. Exits 1, naming each difference, when any.
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import zlib

START = "A release as a build script makes it"
# Where the documents' walk-through ends: the next paragraph that is not its.
ENDS = ("A list longer", "Without --local-version", "On Linux the same")
CMD_WORDS = ("rem ", "sumvane-cli ", "if ", "git ", "echo ")
# The folder in which the documents run the walk.
SHOWN_FOLDER = {"sh": "/home/me/build", "cmd": "C:\\build"}


def code_lines(document):
    """The lines of code of the walk-through, in order, without their indent."""
    text = open(document, encoding="utf-8").read()
    start = text.index(START)
    end = min(i for i in (text.find(e, start) for e in ENDS) if i >= 0)
    lines, fenced = [], False
    for line in text[start:end].splitlines():
        if line.startswith("```"):
            fenced = not fenced
        elif fenced:
            lines.append(line)
        elif document.endswith(".txt") and line.startswith("  ") and line.strip():
            lines.append(line.strip())
    if not lines:
        raise SystemExit(f"walk_through: no walk-through found in {document}")
    return lines


def steps(lines, shell):
    """(command, the lines it shows) in order."""
    found = []
    for line in lines:
        if shell == "sh" and line.startswith("$ "):
            found.append((line[2:], []))
        elif shell == "cmd" and line.startswith(CMD_WORDS):
            found.append((line, []))
        elif found:
            # An empty line parts the steps; no command here prints one.
            if line.strip():
                found[-1][1].append(line)
        else:
            raise SystemExit(f"walk_through: output before any command: {line}")
    return found


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)


# The release's files: debug symbols and the installer's logs beside them, which the walk
# leaves out.
FIRST = {"dist/engine.dll": b"engine 2.4.0", "dist/readme.txt": b"read me",
         "dist/engine.pdb": b"symbols 2.4.0", "dist/logs/setup.log": b"log 2.4.0"}
SECOND = {"dist/engine.dll": b"engine 2.5.0", "dist/plugin.dll": b"plugin",
          "dist/engine.pdb": b"symbols 2.5.0", "dist/logs/setup.log": b"log 2.5.0"}


def expected_data(line_end):
    def crc(content):
        return str(zlib.crc32(content))
    blocks = [("engine.dll", [crc(FIRST["dist/engine.dll"]) + "=2.4.0",
                              crc(SECOND["dist/engine.dll"]) + "=2.5.0"]),
              ("readme.txt", [crc(FIRST["dist/readme.txt"]) + "=2.4.0"]),
              ("plugin.dll", [crc(SECOND["dist/plugin.dll"]) + "=2.5.0"])]
    return "".join(f"[{name}]{line_end}" + "".join(l + line_end for l in lines) + line_end
                   for name, lines in blocks).encode()


class Session:
    """One shell run over the commands given, each one's output (standard output and error, as
    a terminal shows them) kept apart."""

    def __init__(self, shell, folder, given):
        self.shell, self.folder = shell, folder
        self.program, self.wine_run, self.git = given.program, given.wine_run, given.git

    def run(self, commands):
        results = os.path.join(self.folder, ".results")
        os.makedirs(results, exist_ok=True)
        end = "\n" if self.shell == "sh" else "\r\n"
        script = "" if self.shell == "sh" else "@echo off" + end
        for i, command in enumerate(commands):
            target = os.path.join(results, str(i))
            if self.shell == "cmd":
                target = windows_path(target)
            script += f'{command} >"{target}" 2>&1{end}'
        name = os.path.join(results, "walk.sh" if self.shell == "sh" else "walk.bat")
        write(name, script.encode())
        environment = dict(os.environ, HOME=self.folder, GIT_CONFIG_NOSYSTEM="1",
                           GIT_AUTHOR_NAME="Maker", GIT_AUTHOR_EMAIL="maker@example.org",
                           GIT_COMMITTER_NAME="Maker", GIT_COMMITTER_EMAIL="maker@example.org")
        program_folder = os.path.dirname(os.path.abspath(self.program))
        if self.shell == "sh":
            environment["PATH"] = program_folder + os.pathsep + environment["PATH"]
            command = ["/bin/sh", name]
        else:
            # cmd finds sumvane-cli.exe on its PATH. Wine's cmd cannot start the Linux git, so a
            # git.exe there (walk_git.cpp) writes down each git command as cmd hands it on, and
            # git runs them in that order once cmd is done: every git command of the walk comes
            # after the sumvane-cli commands whose data it commits. (A git.bat would end the
            # script: cmd runs a batch file from another one without coming back.)
            shutil.copy(self.git, os.path.join(results, "git.exe"))
            environment["WALK_GIT_RECORD"] = windows_path(os.path.join(results, "git.txt"))
            environment["WINEPATH"] = windows_path(results) + ";" + windows_path(program_folder)
            command = [os.path.abspath(self.wine_run), "cmd", "/d", "/c", windows_path(name)]
        subprocess.run(command, cwd=self.folder, env=environment, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = []
        for i in range(len(commands)):
            path = os.path.join(results, str(i))
            text = open(path, "rb").read().decode("utf-8") if os.path.exists(path) else ""
            # cmd's "echo %errorlevel% >file" writes the space before the ">" too.
            shown.append([line.rstrip() for line in text.replace("\r\n", "\n").splitlines()])
        if self.shell == "cmd":
            self.replay_git(commands, results, environment, shown)
        shutil.rmtree(results)
        return shown

    def replay_git(self, commands, results, environment, shown):
        written = os.path.join(results, "git.txt")
        lines = open(written, encoding="utf-8").read().splitlines() if os.path.exists(written) else []
        at = [i for i, command in enumerate(commands) if command.startswith("git ")]
        if len(lines) != len(at):
            raise SystemExit(f"walk_through: cmd ran {len(lines)} of {len(at)} git commands")
        for i, line in zip(at, lines):
            ran = subprocess.run(["git", *shlex.split(line)], cwd=self.folder, env=environment,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            shown[i] = ran.stdout.splitlines()


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--document", required=True)
    arguments.add_argument("--shell", choices=("sh", "cmd"), required=True)
    arguments.add_argument("--program", required=True)
    arguments.add_argument("--wine-run")
    arguments.add_argument("--git", help="for cmd: the program that writes down each git command")
    given = arguments.parse_args()

    walk = steps(code_lines(given.document), given.shell)
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        shown_folder = folder if given.shell == "sh" else windows_path(folder)
        subprocess.run(["git", "init", "-q", folder], check=True)
        for name, content in FIRST.items():
            write(os.path.join(folder, name), content)
        next_release = next(i for i, (command, _) in enumerate(walk) if "--check" in command)
        session = Session(given.shell, folder, given)
        shown = session.run([command for command, _ in walk[:next_release]])
        for name, content in SECOND.items():
            write(os.path.join(folder, name), content)
        shown += session.run([command for command, _ in walk[next_release:]])

        for (command, expected), got in zip(walk, shown):
            wanted = [line.replace(SHOWN_FOLDER[given.shell], shown_folder) for line in expected]
            if command.startswith("rem "):
                continue
            if got != wanted:
                problems.append(f"{command}\n  the document shows: {wanted}\n  it printed: {got}")

        line_end = "\n" if given.shell == "sh" else "\r\n"
        data = open(os.path.join(folder, "data.txt"), "rb").read()
        if data != expected_data(line_end):
            problems.append(f"data.txt holds {data!r},\n  not {expected_data(line_end)!r}")
        log = subprocess.run(["git", "-C", folder, "log", "--format=%s", "--", "data.txt"],
                             capture_output=True, text=True).stdout.split("\n")
        if log[:2] != ["Updater data for 2.5.0", "Updater data for 2.4.0"]:
            problems.append(f"git holds these commits of data.txt: {log}")
        changed = subprocess.run(["git", "-C", folder, "status", "--porcelain", "data.txt"],
                                 capture_output=True, text=True).stdout
        if changed:
            problems.append(f"data.txt is not committed as it is: {changed}")

    for problem in problems:
        print(f"walk_through ({given.document}, {given.shell}): {problem}", file=sys.stderr)
    if not problems:
        print(f"walk_through: {len(walk)} commands of {given.document} ran as written")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
