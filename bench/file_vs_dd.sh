#!/usr/bin/env bash
# Times ReadFileCrc32 on a 1 GiB page-cached file against dd reading it in the same
# 65,521-byte pieces. The two run in turns, so that the load of other processes on the
# machine falls on both alike; prints their median and best times and the ratios.
#   cmake --build --preset linux && bench/file_vs_dd.sh [pairs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$root/build/linux/bench/file_crc32"
pairs="${1:-30}"

file=$(mktemp /tmp/sumvane-1gib.XXXXXX)
trap 'rm -f "$file"' EXIT

head -c $((1 << 30)) /dev/urandom >"$file"
cat "$file" >/dev/null  # into the page cache

/usr/bin/python3 - "$tool" "$file" "$pairs" <<'PY'
import statistics, subprocess, sys, time, zlib

tool, path, pairs = sys.argv[1], sys.argv[2], int(sys.argv[3])

# The value must be the file's true CRC-32 before its time means anything.
crc = 0
with open(path, "rb") as f:
    while chunk := f.read(1 << 20):
        crc = zlib.crc32(chunk, crc)
actual = subprocess.run([tool, path], check=True, capture_output=True, text=True).stdout.strip()
if actual != f"{crc:08x}":
    sys.exit(f"wrong CRC-32: {actual}, expected {crc:08x}")

commands = {
    "dd": ["dd", f"if={path}", "of=/dev/null", "bs=65521", "status=none"],
    "ReadFileCrc32": [tool, path],
}

def seconds(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start

for command in commands.values():  # warm up
    seconds(command)
times = {name: [] for name in commands}
for _ in range(pairs):
    for name, command in commands.items():
        times[name].append(seconds(command))

dd, ours = times["dd"], times["ReadFileCrc32"]
print(f"{pairs} pairs, in turns")
for name, values in times.items():
    print(f"  {name:17} median {statistics.median(values) * 1e3:7.1f} ms, "
          f"best {min(values) * 1e3:7.1f} ms")
print(f"  ratio of medians {statistics.median(ours) / statistics.median(dd):.3f}, "
      f"of bests {min(ours) / min(dd):.3f}, "
      f"median of pairwise ratios {statistics.median(o / d for o, d in zip(ours, dd)):.3f}")
PY
