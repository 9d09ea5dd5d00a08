/*
 * Spells the lines of a report block and reads them back. ReportBlock gets its middle line from
 * ChecksumLine, while the two readers apply the header's templates to UTF-16 lines.
 */
#include "core/block_text.h"

#include <charconv>
#include <iterator>

namespace sumvane {

std::u16string LocalVersionEnd(std::u16string_view version) {
  std::u16string end(1, VersionSeparator);
  return end.append(version);
}

std::u16string ChecksumLine(std::uint32_t crc, std::u16string_view localVersion) {
  // Ten digits hold the largest value, 4294967295, so to_chars cannot run out of room.
  char digits[10];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), crc).ptr;
  std::u16string line(digits, end);
  line.append(localVersion);
  return line;
}

std::array<std::u16string, 3> ReportBlock(PathView path, std::uint32_t crc,
                                          std::u16string_view localVersion) {
  std::u16string nameLine(1, SectionOpen);
  nameLine.append(FileNameOf(path)).push_back(SectionClose);
  return {std::move(nameLine), ChecksumLine(crc, localVersion), std::u16string()};
}

bool ReadSectionName(std::u16string_view line, std::u16string& name) {
  const auto units = SectionNameUnits(line);
  // For any other line `name` keeps what it held.
  if (units) name.assign(*units);
  return units.has_value();
}

bool ReadChecksumLine(std::u16string_view line, std::uint32_t& crc) {
  return ReadChecksumUnits(line, crc);
}

}  // namespace sumvane
