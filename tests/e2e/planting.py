"""Libraries planted beside a copy of a program under test, as a web page may leave a file in the
Downloads folder a program is started from: each named as one that Windows programs are often
made to load from their own folder, exporting what its namesake in Wine exports, and writing a
mark when its code runs (planted_library.c). Wine is told to search for each as Windows does,
the program's folder first (WINEDLLOVERRIDES native, then builtin)."""
import glob
import os
import shutil
import subprocess

import pefile

HERE = os.path.dirname(os.path.abspath(__file__))
# oleacc is what Sumvane.exe once imported; the others are those most often planted.
NAMES = ["oleacc", "version", "dwmapi", "uxtheme", "propsys", "cryptbase", "textshaping"]
# The 32-bit and 64-bit faces of Wine's own libraries, whose exports the plants copy.
WINE_LIBRARIES = {
    pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"]:
        ("i686-w64-mingw32-gcc", "/usr/lib/i386-linux-gnu/wine/i386-windows"),
    pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
        ("x86_64-w64-mingw32-gcc", "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"),
}


def machine_of(program):
    pe = pefile.PE(program, fast_load=True)
    try:
        return pe.FILE_HEADER.Machine
    finally:
        pe.close()


def exports_of(library):
    """The names a library exports; none where Wine has no such library."""
    if not os.path.isfile(library):
        return []
    pe = pefile.PE(library, fast_load=True)
    try:
        pe.parse_data_directories(
            directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"]])
        symbols = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
        return sorted({s.name.decode("ascii") for s in symbols.symbols if s.name} if symbols else [])
    finally:
        pe.close()


def build(name, compiler, wine_folder, into):
    """into/NAME.dll, exporting every name its Wine namesake exports."""
    definition = os.path.join(into, name + ".def")
    with open(definition, "w", encoding="ascii") as f:
        f.write("LIBRARY %s.dll\nEXPORTS\n" % name)
        for export in exports_of(os.path.join(wine_folder, name + ".dll")):
            f.write("  %s=planted_export\n" % export)
    library = os.path.join(into, name + ".dll")
    subprocess.run(
        [compiler, "-shared", "-O1", "-o", library, os.path.join(HERE, "planted_library.c"),
         definition, "-Wl,--enable-stdcall-fixup"],
        check=True, capture_output=True, timeout=120)
    os.remove(definition)


class PlantedFolder:
    """A folder holding copies of `programs` (of one machine type) and the planted libraries."""

    def __init__(self, folder, programs):
        self.folder = folder
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        compiler, wine_folder = WINE_LIBRARIES[machine_of(programs[0])]
        for name in NAMES:
            build(name, compiler, wine_folder, folder)
        self.baseline = os.path.join(folder, "baseline.exe")
        subprocess.run(
            [compiler, "-O1", "-mwindows", "-o", self.baseline,
             os.path.join(HERE, "planted_baseline.c"), "-lcomctl32"],
            check=True, capture_output=True, timeout=120)
        self.programs = []
        for program in programs:
            copy = os.path.join(folder, os.path.basename(program))
            shutil.copy2(program, copy)
            self.programs.append(copy)

    def overrides(self, env):
        """`env` with Wine told to look for every planted name beside the program first."""
        own = env.get("WINEDLLOVERRIDES", "mscoree,mshtml=")
        return dict(env, WINEDLLOVERRIDES=";".join([own] + ["%s=n,b" % n for n in NAMES]))

    def marks(self):
        """The planted libraries whose code ran, their marks taken away."""
        found = glob.glob(os.path.join(self.folder, "*.dll.ran"))
        for mark in found:
            os.remove(mark)
        return sorted(os.path.basename(m)[: -len(".dll.ran")] for m in found)
