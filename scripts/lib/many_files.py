"""scripts/bench --many-files: sumvane-cli over trees of many small files in the page cache,
against the least that reading them costs on this machine. The limit is find alone plus the C
readers that take a table of open files each (bench/peers/isal_threads_reader.c), on as many
threads as the process may use; sumvane-cli's default -j is the same number."""
import json
import os
import random
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLI = os.path.join(ROOT, "build", "linux", "sumvane-cli")
PEERS = os.path.join(ROOT, "build", "linux", "bench-peers")
FIGURES = os.path.join(ROOT, "build", "bench", "many_files.json")
READERS = ["isal_files_reader", "isal_threads_reader"]
TOOLS = ["hyperfine", "rhash", "7zz", "/usr/bin/time", "cc", "find", "xargs"]
# The trees: files, their smallest and largest size in bytes. A thousand files a folder, with
# paths of about 60 characters below the bench's own folder.
TREES = [(10000, 1, 8192), (100000, 1, 8192), (1000000, 0, 49)]
FILES_A_FOLDER = 1000
# Names each process of the xargs form is given at once.
XARGS_NAMES = 1000


def run(argv, **options):
    return subprocess.run(argv, check=True, **options)


def build():
    for tool in TOOLS:
        if not shutil.which(tool):
            sys.exit("%s is missing: run scripts/setup" % tool)
    run(["cmake", "--preset", "linux"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", "--preset", "linux", "--target", "sumvane-cli"],
        stdout=subprocess.DEVNULL)
    os.makedirs(PEERS, exist_ok=True)
    for reader in READERS:
        source = os.path.join(ROOT, "bench", "peers", reader + ".c")
        run(["cc", "-O2", "-Wall", "-Wextra", "-o", os.path.join(PEERS, reader), source,
             "-lisal", "-lpthread"])


def make_tree(top, count, smallest, largest):
    """The files and the seconds their making took."""
    started = time.monotonic()
    generator = random.Random(count)
    for i in range(count):
        folder = os.path.join(top, "folder_%04d" % (i // FILES_A_FOLDER))
        if i % FILES_A_FOLDER == 0:
            os.makedirs(folder)
        with open(os.path.join(folder, "small_file_number_%07d.dat" % i), "wb") as f:
            f.write(generator.randbytes(generator.randint(smallest, largest)))
    return time.monotonic() - started


def listed(top, work):
    """The tree's files, one a line in sumvane-cli's order (lower-case ASCII names, so that the
    bytes' order is the case-blind one), in a file for --files-from and the readers."""
    found = run(["find", top, "-type", "f"], stdout=subprocess.PIPE).stdout.decode().split()
    found.sort()
    path = os.path.join(work, "list-%d.txt" % len(found))
    with open(path, "w") as f:
        f.write("\n".join(found) + "\n")
    return found, path


def check(top, names, list_file, threads):
    """No time means anything unless the blocks are right: sumvane-cli's -r, -j 1 and
    --files-from, and the readers, all give the same blocks, and a sample of them Python's."""
    reader = os.path.join(PEERS, "isal_threads_reader")
    ours = run([CLI, "-r", top], stdout=subprocess.PIPE).stdout
    for argv in ([CLI, "-j", "1", "-r", top], [CLI, "--files-from", list_file],
                 [reader, str(threads), "own-table", list_file],
                 [reader, "1", "shared-table", list_file]):
        if run(argv, stdout=subprocess.PIPE).stdout != ours:
            sys.exit("%s: other blocks than sumvane-cli -r" % shlex.join(argv[:4]))
    blocks = ours.decode().split("\n")
    for i in range(0, len(names), max(1, len(names) // 50)):
        with open(names[i], "rb") as f:
            expected = "%d={LOCALVERSION?}" % zlib.crc32(f.read())
        if blocks[3 * i + 1] != expected:
            sys.exit("sumvane-cli: wrong CRC-32 of %s" % names[i])


def commands(top, list_file, threads):
    reader = os.path.join(PEERS, "isal_threads_reader")
    files_reader = os.path.join(PEERS, "isal_files_reader")
    xargs = "xargs -P %d -n %d %s < %s" % (threads, XARGS_NAMES, shlex.quote(files_reader),
                                           shlex.quote(list_file))
    return {
        "ours": [CLI, "-r", top],
        "files_from": [CLI, "--files-from", list_file],
        "sequential": [CLI, "-j", "1", "-r", top],
        "find": ["find", top, "-type", "f"],
        "one_table": [reader, str(threads), "shared-table", list_file],
        "own_tables": [reader, str(threads), "own-table", list_file],
        "processes": ["sh", "-c", xargs],
        "one_reader": [reader, "1", "shared-table", list_file],
        "rhash": ["rhash", "--crc32", "-r", top],
        "7zz": ["7zz", "h", "-scrcCRC32", top],
    }


def timed(argvs, runs, warmup, work):
    """Every command's median wall time and mean CPU time (user + system) in seconds, all in one
    hyperfine call, after `warmup` runs each."""
    export = os.path.join(work, "times.json")
    argv = ["hyperfine", "--shell=none", "--style", "basic", "--warmup", str(warmup), "--runs",
            str(runs), "--export-json", export]
    for key, command in argvs.items():
        argv += ["-n", key, shlex.join(command)]
    run(argv, stdout=sys.stderr)
    with open(export) as f:
        return {r["command"]: {"wall_s": statistics.median(r["times"]),
                               "cpu_s": r["user"] + r["system"]} for r in json.load(f)["results"]}


def peak_bytes(argv, work):
    report = os.path.join(work, "peak")
    run(["/usr/bin/time", "-f", "%M", "-o", report] + argv, stdout=subprocess.DEVNULL)
    with open(report) as f:
        return int(f.read().split()[-1]) * 1024


def measure_tree(work, count, smallest, largest, runs, threads):
    top = os.path.join(work, "tree-%d" % count)
    made_s = make_tree(top, count, smallest, largest)
    print("made %s files of %d to %d bytes in %.1f s" % (format(count, ","), smallest, largest,
                                                        made_s), file=sys.stderr)
    names, list_file = listed(top, work)
    check(top, names, list_file, threads)
    # The largest tree once each: check() has just read all of it into the page cache.
    large = count >= 1000000
    times = timed(commands(top, list_file, threads), 1 if large else runs, 0 if large else 1, work)
    figures = {
        "files": count,
        "sizes": [smallest, largest],
        "made_s": made_s,
        "times": times,
        "peak_bytes": peak_bytes([CLI, "-r", top], work),
    }
    shutil.rmtree(top)
    return figures


def ratios(tree):
    """The issue's ratios by wall time and, since other work on a shared machine weighs on wall
    time most, by CPU time too."""
    figures = {}
    for kind, field in (("", "wall_s"), ("cpu_", "cpu_s")):
        t = {key: value[field] for key, value in tree["times"].items()}
        limit = t["find"] + t["own_tables"]
        figures.update({
            kind + "over_limit": t["ours"] / limit,
            kind + "files_from_over_limit": t["files_from"] / limit,
            kind + "sequential_over_one_reader": t["sequential"] / t["one_reader"],
            kind + "us_a_file": t["ours"] / tree["files"] * 1e6,
        })
    figures["bytes_a_file"] = tree["peak_bytes"] / tree["files"]
    return figures


def print_table(figures):
    keys = list(figures["trees"][0]["times"])
    print("processors: %d; load before: %s; after: %s" % (
        figures["processors"], figures["load_before"], figures["load_after"]))
    print("| command | " + " | ".join(format(t["files"], ",") for t in figures["trees"]) + " |")
    print("| --- |" + " ---: |" * len(figures["trees"]))
    for key in keys:
        cells = ["%.3f s (CPU %.3f s)" % (t["times"][key]["wall_s"], t["times"][key]["cpu_s"])
                 for t in figures["trees"]]
        print("| %s | %s |" % (key, " | ".join(cells)))
    for name in ratios(figures["trees"][0]):
        print("| %s | %s |" % (name, " | ".join("%.2f" % ratios(t)[name]
                                                for t in figures["trees"])))


def main(runs):
    build()
    threads = len(os.sched_getaffinity(0))
    figures = {"processors": threads, "runs": runs,
               "load_before": "%.2f %.2f %.2f" % os.getloadavg(), "trees": []}
    with tempfile.TemporaryDirectory(prefix="sumvane-many.") as work:
        for count, smallest, largest in TREES:
            figures["trees"].append(measure_tree(work, count, smallest, largest, runs, threads))
    figures["load_after"] = "%.2f %.2f %.2f" % os.getloadavg()
    for tree in figures["trees"]:
        tree["ratios"] = ratios(tree)
    os.makedirs(os.path.dirname(FIGURES), exist_ok=True)
    with open(FIGURES, "w") as f:
        json.dump(figures, f, indent=2)
        f.write("\n")
    print_table(figures)
    return 0
