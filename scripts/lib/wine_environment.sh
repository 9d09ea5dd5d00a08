# Sourced by cmake/wine-run and scripts/setup: the environment every Windows program here runs
# in, and the loader that starts it. Needs `root`, the repository's folder.

# The project's own prefix, unless the caller names another (a test that changes what the
# whole prefix shares, such as the DPI, runs in one of its own).
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
# 64-bit Wine, which runs the 32-bit release through WoW64, as 64-bit Windows does.
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# Keeps Wine from asking for Mono or Gecko, which nothing here uses.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# Debian's 64-bit loader (linked at 0x7d000000) runs without Wine's preloader, which elsewhere
# keeps free the addresses that Wine must map at fixed places. The kernel puts the loader's heap
# anywhere in the gigabyte after it, and now and then the heap lies on the page of the shared
# user data, 0x7ffe0000: the loader then ends with status 1 at once, saying why only on Wine's
# err channel ("failed to map the shared user data: c0000018"), which WINEDEBUG=-all silences.
# Without address randomization the heap starts right after the loader, far below that page.
# (How often it happened: the README, on cmake/wine-run.)
wine_loader=(setarch -R /usr/lib/wine/wine64)
wine_server=/usr/lib/wine/wineserver
