"""The files the end-to-end tests drop and pick: made once under build/e2e/files, checksummed
with zlib, and kept between runs (the large one is sparse and costs no disk)."""
import os

import expected

BIG_SIZE = (4 << 30) + 4099  # past 4 GiB, and not a multiple of any read size
LONG_SIZE = 64 << 30  # reads for many seconds, long enough to be stopped; never read whole
MANY = 20000  # small files dropped at once


class Files:
    def __init__(self, root, many=False):
        self.root = root
        self.folder = os.path.join(root, "Folder")
        self.alpha = os.path.join(root, "alpha.TXT")
        self.beta = os.path.join(root, "Beta.txt")
        self.gamma = os.path.join(root, "gamma.txt")
        self.delta = os.path.join(root, "DELTA.log")
        self.empty = os.path.join(root, "empty.dat")
        self.big = os.path.join(root, "huge.bin")
        self.long = os.path.join(root, "long.bin")
        self.accented = os.path.join(root, "Übersicht ß.txt")
        self.contents = {
            self.alpha: b"abc",
            self.beta: bytes(range(256)) * 300,
            self.gamma: b"gamma\r\n" * 1000,
            self.delta: b"\x00\xff" * 40000,
            self.empty: b"",
            self.accented: "Grüße\n".encode("utf-8"),
        }
        # Beside the other files, not among them, where the Open dialog's list would show them;
        # short names, so that the drag's list of 20,000 stays under a megabyte.
        self.many_folder = os.path.join(os.path.dirname(root), "many")
        self.many = [os.path.join(self.many_folder, "%05d" % i) for i in range(MANY if many else 0)]
        self.checksums = {}

    def make(self):
        os.makedirs(self.folder, exist_ok=True)
        with open(os.path.join(self.folder, "inside.txt"), "wb") as f:
            f.write(b"never reported")
        for path, content in self.contents.items():
            if not os.path.isfile(path) or open(path, "rb").read() != content:
                with open(path, "wb") as f:
                    f.write(content)
        if self.many:
            os.makedirs(self.many_folder, exist_ok=True)
        if self.many and len(os.listdir(self.many_folder)) != MANY:
            for index, path in enumerate(self.many):
                with open(path, "wb") as f:
                    f.write(b"%d\n" % index)
        for path, size in ((self.big, BIG_SIZE), (self.long, LONG_SIZE)):
            if not os.path.isfile(path) or os.path.getsize(path) != size:
                with open(path, "wb") as f:
                    f.write(b"head")
                    f.seek(size - 4)
                    f.write(b"tail")

    def checksum_all(self):
        for path in list(self.contents) + [self.big] + self.many:
            self.checksums[path] = expected.crc32_of(path)
        return self.checksums
