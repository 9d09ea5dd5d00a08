#!/usr/bin/env bash
# sumvane-cli as a Linux user gets it, from source and from its Debian package:
# - `cmake --install` of BUILD into a temporary prefix: the installed program runs (--version, a
#   small --check against data made with Python's zlib); its manual page has no warning of
#   groff's nor of mandoc's lint;
#   --help, the page and the completions name the same options (options_agree.py); bash and
#   fish, finding the completions where they look, complete --che to --check;
# - the package (scripts/lib/debian_package.sh, as scripts/release makes it): lintian finds no
#   error and no warning; unpacked with dpkg-deb -x, its program runs and `man -l` shows its
#   page; it holds exactly the files that `cmake --install` installs, under Debian's names.
# Nothing is installed on the machine.
#   tests/cli/install/check_install.sh [BUILD]    (default build/linux, built)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
cd "$root"
build=${1:-build/linux}
source scripts/lib/debian_package.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check_install: $*" >&2
  exit 1
}

# check_program PROGRAM: its version, and --check of two files against data that knows one of
# them by its checksum, as Python's zlib computes it.
check_program() {
  local program=$1 files=$scratch/files report status=0
  "$program" --version | grep -qx 'sumvane-cli [0-9][0-9.]*' ||
    fail "$program --version says: $("$program" --version)"
  rm -rf "$files" && mkdir -p "$files/dist"
  printf 'engine' >"$files/dist/engine.dll"
  printf 'plugin' >"$files/dist/plugin.dll"
  printf '[engine.dll]\n%s=1.0\n' \
    "$(python3 -c 'import zlib; print(zlib.crc32(b"engine"))')" >"$files/data.txt"
  report=$("$program" --check "$files/data.txt" -r "$files/dist") || status=$?
  [[ $status == 1 && $report == "new: $files/dist/plugin.dll"$'\n'"1 same, 0 changed, 1 new, 0 not in this run" ]] ||
    fail "$program --check gave status $status and: $report"
}

# lint_page PAGE: groff's every warning over the page, as man shows it, and mandoc's lint of
# warnings and worse: a page that one of the two formats clean may still trip the other.
lint_page() {
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$1" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "the manual page $1 has groff warnings:"$'\n'"$warnings"
  warnings=$(mandoc -T lint -W warning "$1" 2>&1) ||
    fail "the manual page $1 has mandoc warnings:"$'\n'"$warnings"
}

# completes_che PREFIX: bash (through bash-completion's loader) and fish (through its vendor
# folders) find the completion under PREFIX/share and complete --che to --check.
completes_che() {
  local share=$1/share offered
  offered=$(XDG_DATA_DIRS=$share:/usr/share bash -c 'source /usr/share/bash-completion/bash_completion
    _completion_loader sumvane-cli
    COMP_WORDS=(sumvane-cli --che) COMP_CWORD=1 COMP_LINE="sumvane-cli --che" COMP_POINT=17
    "$(complete -p sumvane-cli | sed -n "s/.*-F \([^ ]*\) .*/\1/p")" sumvane-cli --che sumvane-cli
    echo "${COMPREPLY[*]}"')
  [[ $offered == --check ]] || fail "bash completes --che to: $offered"
  offered=$(HOME=$scratch PATH=$1/bin:$PATH XDG_DATA_DIRS=$share:/usr/share \
    fish -c 'complete -C "sumvane-cli --che"' | cut -f1)
  [[ $offered == --check ]] || fail "fish completes --che to: $offered"
}

echo "cmake --install $build into a temporary prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
check_program "$prefix/bin/sumvane-cli"
lint_page "$prefix/share/man/man1/sumvane-cli.1"
python3 tests/cli/install/options_agree.py --program "$prefix/bin/sumvane-cli" \
  --page "$prefix/share/man/man1/sumvane-cli.1" \
  --bash "$prefix/share/bash-completion/completions/sumvane-cli" \
  --zsh "$prefix/share/zsh/site-functions/_sumvane-cli" \
  --fish "$prefix/share/fish/vendor_completions.d/sumvane-cli.fish"
completes_che "$prefix"

echo "The Debian package"
package=$(make_debian_package "$scratch/package")
# lintian's note that it runs as root is not about the package.
tags=$(lintian --fail-on error,warning --display-info "$package" 2>&1) ||
  fail "lintian finds fault with $package:"$'\n'"$tags"
grep -v '^running with root' <<<"$tags" || true
unpacked=$scratch/unpacked
dpkg-deb -x "$package" "$unpacked"
check_program "$unpacked/usr/bin/sumvane-cli"
MANWIDTH=80 man -l "$unpacked/usr/share/man/man1/sumvane-cli.1.gz" 2>&1 |
  grep -q "sumvane-cli - print the CRC-32 blocks" || fail "man -l shows no page from the package"

# The package's files, against those that the install of the package's build puts under /usr.
DESTDIR=$scratch/installed cmake --install build/linux-package --prefix /usr >/dev/null
expected=$(cd "$scratch/installed" && find . -type f -printf '%P\n' |
  while read -r file; do debian_name "$file"; done | LC_ALL=C sort)
packaged=$(dpkg-deb -c "$package" | awk '!/^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort)
diff <(echo "$expected") <(echo "$packaged") >&2 ||
  fail "the package's files (right) are not those of the install (left)"
echo "sumvane-cli installs, runs and packages: $(basename "$package")"
