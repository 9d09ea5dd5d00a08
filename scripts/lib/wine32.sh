# Sourced by the scripts: whether this machine can run the 32-bit release under Wine, natively or
# emulated. Checks only: scripts/setup makes the changes (scripts/lib/arrange_32bit.sh).

binfmt=/proc/sys/fs/binfmt_misc
i386_entry=$binfmt/qemu-i386

# Says on one line what keeps this machine from running 32-bit Windows programs; says nothing
# when it can run them. With a 32-bit console program as its argument, also tries that.
why_32bit_cannot_run() {
  if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
    echo "the package wine32:i386 is missing (scripts/setup installs it)"
  elif ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    # Wine's 32-bit loader is itself a 32-bit Linux program.
    echo "this machine's kernel runs no 32-bit programs (IA-32 emulation is off)"
  elif [[ -n "${1:-}" ]] && ! cmake/wine-run "$1" --version >/dev/null 2>&1; then
    echo "Wine cannot start the 32-bit $1"
  fi
}

# Succeeds when 32-bit Linux programs run through qemu-user rather than on the processor.
runs_32bit_emulated() {
  grep -qx enabled "$i386_entry" 2>/dev/null
}
