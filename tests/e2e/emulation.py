"""Whether the program under test runs through qemu-user: a 32-bit Windows program on a machine
whose kernel runs no 32-bit code, where scripts/setup has qemu-user run Wine's 32-bit half
(scripts/lib/wine32.sh says the same for the shell)."""
import struct

I386_ENTRY = "/proc/sys/fs/binfmt_misc/qemu-i386"
I386_MACHINE = 0x14C


def is_32bit(exe):
    """Reads the machine field of the PE header, behind the offset at 0x3C."""
    with open(exe, "rb") as f:
        f.seek(0x3C)
        (header,) = struct.unpack("<I", f.read(4))
        f.seek(header)
        signature, machine = struct.unpack("<4sH", f.read(6))
    return signature == b"PE\0\0" and machine == I386_MACHINE


def runs_emulated(exe):
    try:
        with open(I386_ENTRY) as f:
            enabled = f.readline().strip() == "enabled"
    except OSError:
        return False
    return enabled and is_32bit(exe)
