#!/usr/bin/python3
"""Checks a built Sumvane.exe or sumvane-cli.exe from its file: what the release promises without running it.

It reads the PE image instead of running the program: the machine and subsystem, the DLLs it imports (only those
Windows always takes from its own folder: the program is linked statically, ships alone, and may
be started from a folder anyone can write to), and the resources it carries (the icon group, the version
block and the manifest, all in resource language 1038).

Usage: /usr/bin/python3 tests/release/check_release.py [--x64] [--console] path/to/program.exe
(--console: sumvane-cli.exe: the machine, the console subsystem, the imports, its own version
block and its manifest; no icon)
Prints one line per check; exits 1 if any check fails, 2 if the file cannot be read.
"""

import argparse
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

Hungarian = 1038  # LANG_HUNGARIAN, SUBLANG_DEFAULT

IconName = "MAINICON"
IconSizes = [32, 24, 16]
IconBitsPerPixel = 32

FixedVersion = {
    "FileVersion": (1, 1, 0, 0),
    "ProductVersion": (1, 1, 0, 0),
    "FileFlagsMask": 0x3F,
    "FileFlags": 0,
    "FileOS": 0x00000004,  # VOS__WINDOWS32
    "FileType": 0x00000001,  # VFT_APP
}
StringTableName = "040904E4"
VersionStrings = {
    "CompanyName": "",
    "FileDescription": "CRC32 checksum generator",
    "FileVersion": "1.1.0.0",
    "InternalName": "Sumvane",
    "LegalTrademarks": "",
    "OriginalFilename": "Sumvane.exe",
    "ProductName": "Sumvane",
    "ProductVersion": "1.1.0.0",
}
# sumvane-cli.exe: the same product and version, its own name and description.
ConsoleVersionStrings = dict(
    VersionStrings,
    FileDescription="CRC32 checksum generator, command line",
    InternalName="sumvane-cli",
    OriginalFilename="sumvane-cli.exe",
)
Translation = (0x0409, 0x04E4)

ManifestId = 1  # CREATEPROCESS_MANIFEST_RESOURCE_ID
CommonControls = {
    "type": "win32",
    "name": "Microsoft.Windows.Common-Controls",
    "version": "6.0.0.0",
    "processorArchitecture": "*",
    "publicKeyToken": "6595b64144ccf1df",
    "language": "*",
}

# The window follows the display's scale per monitor (PerMonitorV2 from Windows 10 1703 on,
# true/pm before), and the program names the systems it was made for, so that none runs it
# with compatibility shims.
DpiAware = "true/pm"
DpiAwareness = "PerMonitorV2"
SupportedOS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
# Calls that Windows 7 lacks: a program importing one would not start there, so it looks them
# up when it runs.
NewerThanWindows7 = {b"GetDpiForWindow", b"AdjustWindowRectExForDpi", b"GetDpiForSystem"}

# The libraries that Windows always takes from its own folder, whatever folder the program was
# started from (the KnownDLLs of Windows 7 and of Windows 10 and 11 alike), and ntdll, which every
# process has. Anything else imported, even a library of the system's, is looked for first in the
# program's folder, where a planted namesake would run its code; and a MinGW runtime DLL would
# have to be shipped beside the program. comctl32.dll is allowed only because the manifest takes
# it from the system's side-by-side store (checked with the manifest).
AlwaysFromSystemFolder = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "comdlg32.dll", "advapi32.dll",
    "ole32.dll", "oleaut32.dll", "shlwapi.dll", "msvcrt.dll", "ntdll.dll", "imm32.dll",
    "ws2_32.dll", "rpcrt4.dll", "sechost.dll", "psapi.dll", "setupapi.dll", "msctf.dll",
}
SideBySide = {"comctl32.dll"}
SystemDlls = AlwaysFromSystemFolder | SideBySide
SystemDllPrefixes = ("api-ms-win-",)

Machines = {
    "i386": (pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"], pefile.OPTIONAL_HEADER_MAGIC_PE, "PE32"),
    "x86-64": (pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"], pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS, "PE32+"),
}


class Checker:
    """Collects the outcome of every check and prints each as it is made."""

    def __init__(self):
        self.failures = 0

    def check(self, ok, what, detail=""):
        """Records one check; the detail says what was found and is shown only on failure."""
        if ok:
            print(f"ok   {what}")
        else:
            print(f"FAIL {what}" + (f": {detail}" if detail else ""))
            self.failures += 1
        return ok


def resource_type(pe, type_id):
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id == type_id:
            return entry
    return None


def named(entry):
    return str(entry.name) if entry.name is not None else f"#{entry.id}"


def leaves(pe, type_id):
    """(name or id, language, data bytes) of every resource of one type."""
    found = []
    rtype = resource_type(pe, type_id)
    if rtype is None:
        return found
    for name in rtype.directory.entries:
        for lang in name.directory.entries:
            data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
            language = lang.data.lang | (lang.data.sublang << 10)
            found.append((named(name), language, data))
    return found


def check_header(pe, c, machine, subsystem_name="IMAGE_SUBSYSTEM_WINDOWS_GUI"):
    want_machine, want_magic, kind = Machines[machine]
    got = pe.FILE_HEADER.Machine
    c.check(got == want_machine, f"machine {machine}", f"found {pefile.MACHINE_TYPE.get(got, hex(got))}")
    c.check(pe.OPTIONAL_HEADER.Magic == want_magic, f"image kind {kind}", f"magic {pe.OPTIONAL_HEADER.Magic:#x}")
    subsystem = pe.OPTIONAL_HEADER.Subsystem
    c.check(
        subsystem == pefile.SUBSYSTEM_TYPE[subsystem_name],
        subsystem_name.rsplit("_", 1)[-1] + " subsystem",
        f"found {pefile.SUBSYSTEM_TYPE.get(subsystem, subsystem)}",
    )


def check_imports(pe, c, allowed=SystemDlls):
    names = []
    for attribute in ("DIRECTORY_ENTRY_IMPORT", "DIRECTORY_ENTRY_DELAY_IMPORT"):
        names += [entry.dll.decode("ascii", "replace") for entry in getattr(pe, attribute, [])]
    foreign = [n for n in names if n.lower() not in allowed and not n.lower().startswith(SystemDllPrefixes)]
    c.check(bool(names), f"imports: {', '.join(names)}", "no import table")
    c.check(not foreign, "imports only DLLs that Windows takes from its own folder",
            f"looked for beside the program first: {', '.join(foreign)}" if foreign else "")
    newer = sorted(
        function.name.decode("ascii")
        for attribute in ("DIRECTORY_ENTRY_IMPORT", "DIRECTORY_ENTRY_DELAY_IMPORT")
        for entry in getattr(pe, attribute, [])
        for function in entry.imports
        if function.name in NewerThanWindows7
    )
    c.check(not newer, "imports no call that Windows 7 lacks", f"imports {', '.join(newer)}")


def check_language(c, what, language):
    c.check(language == Hungarian, f"{what} in resource language {Hungarian}", f"found {language}")


def check_icon(pe, c):
    groups = [g for g in leaves(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]) if g[0] == IconName]
    if not c.check(len(groups) == 1, f"one icon group {IconName}", f"found {len(groups)}"):
        return
    _, language, data = groups[0]
    check_language(c, f"icon group {IconName}", language)

    images = {int(name[1:]): (lang, blob) for name, lang, blob in leaves(pe, pefile.RESOURCE_TYPE["RT_ICON"])}
    _, _, count = struct.unpack_from("<HHH", data, 0)
    sizes = []
    for i in range(count):
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        width, height = width or 256, height or 256
        sizes.append(width)
        what = f"icon image {width}x{height}"
        c.check(width == height, f"{what} is square")
        c.check(bits == IconBitsPerPixel, f"{what} listed at {IconBitsPerPixel} bpp", f"found {bits}")
        if not c.check(icon_id in images, f"{what} present as icon #{icon_id}"):
            continue
        image_lang, blob = images[icon_id]
        check_language(c, what, image_lang)
        if blob[:8] == b"\x89PNG\r\n\x1a\n":
            png_width, png_height = struct.unpack_from(">II", blob, 16)
            depth, colour = blob[24], blob[25]
            actual = (png_width, png_height, 32 if (depth, colour) == (8, 6) else depth)
        else:
            _, dib_width, dib_height, _, dib_bits = struct.unpack_from("<IiiHH", blob, 0)
            actual = (dib_width, dib_height // 2, dib_bits)
        c.check(actual == (width, height, IconBitsPerPixel), f"{what} data is {width}x{height} at 32 bpp",
                f"found {actual[0]}x{actual[1]} at {actual[2]} bpp")
    c.check(sizes == IconSizes, f"icon sizes are {IconSizes}", f"found {sizes}")


def check_version(pe, c, version_strings=VersionStrings):
    blocks = leaves(pe, pefile.RESOURCE_TYPE["RT_VERSION"])
    if not c.check(len(blocks) == 1, "one version block", f"found {len(blocks)}"):
        return
    check_language(c, "version block", blocks[0][1])
    if not c.check(hasattr(pe, "VS_FIXEDFILEINFO"), "fixed version info readable"):
        return
    fixed = pe.VS_FIXEDFILEINFO[0]
    got = {
        "FileVersion": split_version(fixed.FileVersionMS, fixed.FileVersionLS),
        "ProductVersion": split_version(fixed.ProductVersionMS, fixed.ProductVersionLS),
        "FileFlagsMask": fixed.FileFlagsMask,
        "FileFlags": fixed.FileFlags,
        "FileOS": fixed.FileOS,
        "FileType": fixed.FileType,
    }
    for key, want in FixedVersion.items():
        c.check(got[key] == want, f"fixed {key} = {show(want)}", f"found {show(got[key])}")

    tables, translations = {}, []
    for info in (i for group in getattr(pe, "FileInfo", []) for i in group):
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode("ascii").upper()] = {
                    k.decode("utf-8"): v.decode("utf-8") for k, v in table.entries.items()
                }
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                for value in var.entry.values():
                    translations.append(value)
    c.check(list(tables) == [StringTableName], f"one string table {StringTableName}", f"found {list(tables)}")
    strings = tables.get(StringTableName, {})
    for key, want in version_strings.items():
        c.check(strings.get(key) == want, f'string {key} = "{want}"',
                f'found "{strings[key]}"' if key in strings else "missing")
    want_translation = f"0x{Translation[0]:04x} 0x{Translation[1]:04x}"
    c.check(translations == [want_translation], f"translation {want_translation}", f"found {translations}")


def split_version(ms, ls):
    return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def show(value):
    return ".".join(map(str, value)) if isinstance(value, tuple) else f"{value:#x}"


def local(tag):
    return tag.rsplit("}", 1)[-1]


def manifest_root(pe, c):
    """The manifest's XML root, once its id, language and form are checked; None if they fail."""
    manifests = leaves(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    if not c.check([m[0] for m in manifests] == [f"#{ManifestId}"], f"one manifest, id {ManifestId}",
                   f"found {[m[0] for m in manifests]}"):
        return None
    _, language, data = manifests[0]
    check_language(c, "manifest", language)
    try:
        return ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        c.check(False, "manifest is well-formed XML", str(error))
        return None


def check_execution_level(root, c):
    levels = [e.attrib for e in root.iter() if local(e.tag) == "requestedExecutionLevel"]
    if c.check(len(levels) == 1, "manifest has one requestedExecutionLevel", f"found {len(levels)}"):
        c.check(levels[0].get("level") == "asInvoker", 'execution level "asInvoker"', f'found "{levels[0].get("level")}"')
        c.check(levels[0].get("uiAccess") == "false", 'uiAccess "false"', f'found "{levels[0].get("uiAccess")}"')
    own = [e.attrib for e in root if local(e.tag) == "assemblyIdentity"]
    c.check(len(own) == 1, "manifest names the program's own assembly", f"found {own}")


def check_console_manifest(pe, c):
    root = manifest_root(pe, c)
    if root is None:
        return
    check_execution_level(root, c)
    check_supported_os(root, c)


# Both programs name the systems they were made for, so that none runs them with compatibility
# shims.
def check_supported_os(root, c):
    systems = {e.get("Id", "").lower() for e in root.iter() if local(e.tag) == "supportedOS"}
    c.check(systems == set(SupportedOS), f"supportedOS: {', '.join(SupportedOS.values())}",
            f"found {sorted(systems)}")


def check_manifest(pe, c):
    root = manifest_root(pe, c)
    if root is None:
        return

    dependencies = [
        identity.attrib
        for dependent in root.iter()
        if local(dependent.tag) == "dependentAssembly"
        for identity in dependent
        if local(identity.tag) == "assemblyIdentity"
    ]
    controls = [d for d in dependencies if d.get("name") == CommonControls["name"]]
    if c.check(len(controls) == 1, f"manifest depends on {CommonControls['name']}", f"dependencies: {dependencies}"):
        for key, want in CommonControls.items():
            c.check(controls[0].get(key) == want, f'dependency {key} = "{want}"', f'found "{controls[0].get(key)}"')
    check_execution_level(root, c)
    for name, want in (("dpiAware", DpiAware), ("dpiAwareness", DpiAwareness)):
        found = [(e.text or "").strip() for e in root.iter() if local(e.tag) == name]
        c.check(found == [want], f'{name} "{want}"', f"found {found}")
    check_supported_os(root, c)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe", help="the Sumvane.exe to check")
    parser.add_argument("--x64", action="store_true", help="expect the x86-64 twin instead of the i386 release")
    parser.add_argument("--console", action="store_true",
                        help="the console program sumvane-cli.exe: its own version strings and manifest, no icon")
    args = parser.parse_args()

    try:
        pe = pefile.PE(args.exe)
    except (OSError, pefile.PEFormatError) as error:
        print(f"FAIL cannot read {args.exe} as a PE image: {error}")
        return 2

    print(f"checking {args.exe}")
    c = Checker()
    machine = "x86-64" if args.x64 else "i386"
    if args.console:
        check_header(pe, c, machine, "IMAGE_SUBSYSTEM_WINDOWS_CUI")
        check_imports(pe, c, AlwaysFromSystemFolder)
        check_version(pe, c, ConsoleVersionStrings)
        check_console_manifest(pe, c)
    else:
        check_header(pe, c, machine)
        check_imports(pe, c)
        check_icon(pe, c)
        check_version(pe, c)
        check_manifest(pe, c)
    if c.failures:
        print(f"{args.exe}: {c.failures} check(s) failed")
        return 1
    print(f"{args.exe}: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
