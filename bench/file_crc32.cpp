// Prints the CRC-32 of one file, computed by ReadFileCrc32 through the native file
// system: the window's own reading loop, for timing against dd (bench/file_vs_dd.sh).
#include <cstdint>
#include <cstdio>

#include "core/file_checksum.h"
#include "platform/native_file_system.h"
#include "platform/utf.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: file_crc32 FILE\n");
    return 2;
  }
  sumvane::NativeFileSystem fs;
  std::uint32_t crc = 0;
  const sumvane::ReadOutcome outcome =
      sumvane::ReadFileCrc32(fs, sumvane::Utf8ToUtf16(argv[1]), crc);
  std::printf("%08x\n", static_cast<unsigned>(crc));
  return outcome == sumvane::ReadOutcome::Complete ? 0 : 1;
}
