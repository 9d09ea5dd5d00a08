# Sourced by scripts/release and the install test: makes sumvane-cli's Debian package.
#
# make_debian_package FOLDER: builds the linux-package preset from a clean build folder, writes
# FOLDER/sumvane-cli_<version>_<architecture>.deb and prints its path. It holds exactly what
# `cmake --install` puts under /usr, named as Debian names it (debian_name). The same commit
# gives the same bytes: the commit's time is SOURCE_DATE_EPOCH for the page's date, the files'
# times and dpkg-deb's; owners and modes are fixed, and dpkg-deb sorts the files.

# The name in the package of a file that `cmake --install --prefix /usr` installs as $1: the
# manual page compressed, the licence as the copyright file, the changes as the changelog of a
# package that is its own upstream.
debian_name() {
  case $1 in
    usr/share/man/*) echo "$1.gz" ;;
    usr/share/doc/sumvane-cli/LICENSE) echo usr/share/doc/sumvane-cli/copyright ;;
    usr/share/doc/sumvane-cli/CHANGELOG.md) echo usr/share/doc/sumvane-cli/changelog.gz ;;
    *) echo "$1" ;;
  esac
}

make_debian_package() (
  set -euo pipefail
  local into=$1 package_build=build/linux-package here version architecture stage root
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  cd "$here"
  architecture=$(dpkg --print-architecture)
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
  export SOURCE_DATE_EPOCH
  rm -rf "$package_build"
  # The build's lines go to standard error: standard output is the package's name alone.
  cmake --preset linux-package >/dev/null
  cmake --build --preset linux-package >&2
  version=$("$package_build/sumvane-cli" --version | sed -n 's/^sumvane-cli //p')

  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  root=$stage/root
  # The owner and modes of the files are the package's, whatever the umask.
  umask 022
  DESTDIR=$root cmake --install "$package_build" --prefix /usr --strip >/dev/null
  # What dh_strip also takes out: the compilers' names, of no use to the program.
  strip --remove-section=.comment --remove-section=.note "$root/usr/bin/sumvane-cli"
  local doc=$root/usr/share/doc/sumvane-cli
  gzip -9n "$root"/usr/share/man/man1/sumvane-cli.1
  mv "$doc/LICENSE" "$doc/copyright"
  python3 cli/install/debian/changelog.py "$doc/CHANGELOG.md" \
    "$(sed -n 's/^Maintainer: //p' cli/install/debian/control.in)" "$SOURCE_DATE_EPOCH" |
    gzip -9n >"$doc/changelog.gz"
  rm "$doc/CHANGELOG.md"

  mkdir "$root/DEBIAN"
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums)
  sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" \
    -e "s/@INSTALLED_SIZE@/$(du -sk --exclude=DEBIAN "$root" | cut -f1)/" \
    -e "s/@DEPENDS@/$(shared_library_needs "$root/usr/bin/sumvane-cli")/" \
    cli/install/debian/control.in >"$root/DEBIAN/control"
  find "$root" -type d -exec chmod 0755 {} + && find "$root" -type f -exec chmod 0644 {} +
  chmod 0755 "$root/usr/bin/sumvane-cli"
  find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  mkdir -p "$into"
  dpkg-deb --root-owner-group -Zxz --build "$root" "$into" >/dev/null
  echo "$into/sumvane-cli_${version}_$architecture.deb"
)

# The packages that hold the shared libraries a program needs, with the least versions of
# them it needs (dpkg-shlibdeps, which reads them from a debian/control of its own).
shared_library_needs() {
  local folder
  folder=$(mktemp -d)
  mkdir "$folder/debian"
  printf 'Source: sumvane\n\nPackage: sumvane-cli\nArchitecture: any\n' >"$folder/debian/control"
  (cd "$folder" && dpkg-shlibdeps -O "$1") | sed -n 's/^shlibs:Depends=//p'
  rm -rf "$folder"
}
