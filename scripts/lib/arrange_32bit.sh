# Sourced by scripts/setup: the changes to the machine that let it run the 32-bit release where
# its kernel runs no 32-bit code. Needs the checks of scripts/lib/wine32.sh.

# The i386 ELF header, and which of its bits to compare: class, data, version and machine.
i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# Where the kernel runs no 32-bit code, lets qemu-user run 32-bit Linux programs, and so Wine's
# 32-bit half, through binfmt_misc. Says on one line what it could not arrange.
#
# Debian 12's qemu-user (7.2) takes MAP_FIXED_NOREPLACE for a hint: Wine then walks the whole
# 32-bit address space in 64 KiB steps to reserve its low memory (65,000 mmap calls, one to two
# minutes a program), and the program still fails to load kernel32.dll. The one in
# bookworm-backports (10.0) honours the flag, and a 32-bit program starts in about a second.
arrange_32bit_emulation() {
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    if ! runs_32bit_emulated || qemu_user_honours_noreplace; then return 0; fi
  fi
  if ! qemu_user_honours_noreplace; then
    if [[ ! -f /etc/apt/sources.list.d/bookworm-backports.list ]]; then
      echo "deb http://deb.debian.org/debian bookworm-backports main" \
        >/etc/apt/sources.list.d/bookworm-backports.list
    fi
    DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -t bookworm-backports qemu-user >/dev/null ||
      { echo "qemu-user 10 could not be installed from bookworm-backports"; return 0; }
  fi
  if ! mountpoint -q "$binfmt" && ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
    echo "binfmt_misc cannot be mounted here"
    return 0
  fi
  # F opens the interpreter now, for every later program: an entry made before qemu-user was
  # upgraded keeps running the old one.
  if [[ -e $i386_entry ]]; then echo -1 >"$i386_entry"; fi
  if ! printf ':qemu-i386:M::%s:%s:/usr/bin/qemu-i386:F' "$i386_magic" "$i386_mask" \
    >"$binfmt/register" 2>/dev/null; then
    echo "qemu-i386 cannot be registered with binfmt_misc here"
    return 0
  fi
  if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "Wine's 32-bit loader does not start even under qemu-i386"
  fi
}

qemu_user_honours_noreplace() {
  local version
  version=$(qemu-i386 --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\)\..*/\1/p')
  [[ -n $version ]] && ((version >= 10))
}
