#!/usr/bin/env bash
# A program that cmake/wine-run starts has its heap right after Wine's 64-bit loader, not
# anywhere in the gigabyte after it, where it can lie on an address that Wine must map (see
# wine-run). The kernel places the heap so only without address randomization, which a process
# keeps for the programs it starts: the check reads that setting off the running program.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'exec 7>&- 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/input"
# `pause` waits for a key on its input, which stays open until the check has read the setting.
"$root/cmake/wine-run" cmd.exe /c pause <"$work/input" >/dev/null 2>&1 &
runner=$!
exec 7>"$work/input"
# The program's process is the child of wine-run that runs Wine's loader.
program=""
while [[ -z $program ]] && ((SECONDS < 120)); do
  for child in $(pgrep -P "$runner" || true); do
    [[ $(readlink "/proc/$child/exe" 2>/dev/null) == /usr/lib/wine/wine64 ]] && program=$child
  done
  sleep 0.1
done
[[ -n $program ]] || { echo "wine-run started no program within two minutes"; exit 1; }
personality=$(cat "/proc/$program/personality")
heap=$(awk '/\[heap\]/ { print $1; exit }' "/proc/$program/maps")
echo x >&7
exec 7>&-
wait "$runner" || true
echo "the program's personality: $personality; its heap: ${heap:-none yet}"
# ADDR_NO_RANDOMIZE
((0x$personality & 0x0040000)) || { echo "the program runs with address randomization"; exit 1; }
