#!/usr/bin/env bash
# Times ComputeFileCRC32 on a 1 GiB page-cached file against dd reading it in the same
# 65,521-byte pieces, with hyperfine, and prints the ratio of their median times.
#   cmake --build --preset linux && bench/file_vs_dd.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$root/build/linux/bench/file_crc32"
runs="${1:-15}"

file=$(mktemp /tmp/sumvane-1gib.XXXXXX)
json=$(mktemp /tmp/sumvane-hyperfine.XXXXXX)
trap 'rm -f "$file" "$json"' EXIT

head -c $((1 << 30)) /dev/urandom >"$file"
cat "$file" >/dev/null  # into the page cache

# The value must be the file's true CRC-32 before its time means anything.
expected=$(/usr/bin/python3 -c '
import sys, zlib
crc = 0
with open(sys.argv[1], "rb") as f:
    while chunk := f.read(1 << 20):
        crc = zlib.crc32(chunk, crc)
print(f"{crc:08x}")' "$file")
actual=$("$tool" "$file")
[[ "$actual" == "$expected" ]] || { echo "wrong CRC-32: $actual, expected $expected" >&2; exit 1; }

hyperfine --warmup 3 --runs "$runs" --export-json "$json" \
  -n dd "dd if=$file of=/dev/null bs=65521 status=none" \
  -n ComputeFileCRC32 "$tool $file"

/usr/bin/python3 -c '
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
dd, crc = results["dd"], results["ComputeFileCRC32"]
for statistic in ("median", "min"):
    print("%-6s ComputeFileCRC32 %.1f ms, dd %.1f ms, ratio %.3f" % (
        statistic, crc[statistic] * 1e3, dd[statistic] * 1e3, crc[statistic] / dd[statistic]))
' "$json"
