#!/usr/bin/env bash
# Makes DEST a Wine prefix of its own from the one the tests run in: its files hard links to
# that prefix's (a tenth of a second for 700 MB), its registry its own copy, since Wine rewrites
# the registry files and a change there must not reach the original.
#   link_wineprefix.sh DEST
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source="${WINEPREFIX:-$root/build/wineprefix}"
dest=$1
[[ -f "$source/system.reg" ]] || { echo "no Wine prefix at $source (scripts/setup makes it)" >&2; exit 1; }
rm -rf "$dest"
cp -al "$source" "$dest"
for registry in "$source"/*.reg; do
  cp --remove-destination "$registry" "$dest/${registry##*/}"
done
