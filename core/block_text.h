#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/path.h"

namespace sumvane {

// The text of one file's block, as the report writes it and the updater's data is read back:
//   [NAME]
//   DIGITS=VERSION
//   (an empty line)
// Writer and reader share the marks, so that what one writes the other reads.
inline constexpr char16_t SectionOpen = u'[';
inline constexpr char16_t SectionClose = u']';
// Parts a checksum line's digits from the local version that follows them.
inline constexpr char16_t VersionSeparator = u'=';

// Follows every checksum; the updater fills in the file's local version there.
inline constexpr std::u16string_view LocalVersionPlaceholder = u"={LOCALVERSION?}";
static_assert(LocalVersionPlaceholder.front() == VersionSeparator);

// What follows a checksum line's digits when it gives `version`: the separator, then the text.
std::u16string LocalVersionEnd(std::u16string_view version);

// "891568578={LOCALVERSION?}": the value in ASCII decimal digits, whatever the locale, then
// `localVersion` (what follows the digits, its separator included: LocalVersionPlaceholder or
// a LocalVersionEnd).
std::u16string ChecksumLine(std::uint32_t crc,
                            std::u16string_view localVersion = LocalVersionPlaceholder);

// The three lines of one file's block, in order: "[name]" of what follows the path's last
// separator, the checksum line, an empty line. The window, the command line and the data
// update all spell a block through this.
std::array<std::u16string, 3> ReportBlock(
    PathView path, std::uint32_t crc, std::u16string_view localVersion = LocalVersionPlaceholder);

// The NAME of a section line "[NAME]" (trailing spaces and tabs allowed after it) in code units
// of either width: UTF-8 is read on its bytes, since the marks, spaces and tabs are ASCII and no
// byte of theirs is ever part of another character. Nothing for any other line.
template <typename Unit>
std::optional<std::basic_string_view<Unit>> SectionNameUnits(std::basic_string_view<Unit> line) {
  while (!line.empty() && (line.back() == Unit(' ') || line.back() == Unit('\t'))) {
    line.remove_suffix(1);
  }
  if (line.size() < 3 || line.front() != Unit(SectionOpen) || line.back() != Unit(SectionClose)) {
    return {};
  }
  return line.substr(1, line.size() - 2);
}

// The checksum of a line "DIGITS=ANYTHING" whose decimal DIGITS are below 2^32, in code units of
// either width: UTF-8 is read without decoding it, since the digits and the separator are
// ASCII. False for any other line.
template <typename Unit>
bool ReadChecksumUnits(std::basic_string_view<Unit> line, std::uint32_t& crc) {
  const std::size_t separator = line.find(Unit(VersionSeparator));
  if (separator == 0 || separator == line.npos) return false;
  std::uint64_t value = 0;
  for (const Unit c : line.substr(0, separator)) {
    if (c < Unit('0') || c > Unit('9')) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - Unit('0'));
    if (value > UINT32_MAX) return false;
  }
  crc = static_cast<std::uint32_t>(value);
  return true;
}

// The section name of a line "[NAME]", NAME not empty (trailing spaces and tabs allowed after
// it); false for any other line.
bool ReadSectionName(std::u16string_view line, std::u16string& name);
// The checksum of a line "DIGITS=ANYTHING" whose decimal DIGITS are below 2^32; false for any
// other line.
bool ReadChecksumLine(std::u16string_view line, std::uint32_t& crc);

}  // namespace sumvane
