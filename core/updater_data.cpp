/*
 * Reads a data file's bytes into lines and sections, all within the constructor: a leading mark
 * settles the encoding, SplitLines records where the lines lie, and ReadSections turns name and
 * checksum lines into sections. Each step needs what the one before has set, so their order is
 * fixed. The bytes themselves are never changed; lines are offsets into them, decoded only when
 * asked for. KnownChecksums then joins the sections that share a name and lays their checksums,
 * sorted name by name, in one block that its entries view.
 */
#include "core/updater_data.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/utf.h"

namespace sumvane {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";

// The little-endian UTF-16 unit whose first byte is at `at`.
char16_t Utf16UnitAt(std::string_view bytes, std::size_t at) {
  // A plain char may be signed, so a low byte such as 0xE9 would widen to a negative number and
  // set all the upper bits. The bytes 41 30 give 0x3041. The caller makes sure that `at + 1` is
  // within the bytes.
  return static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

// The size is taken from bytes_, as the parameter has been moved from by then; this relies on
// bytes_ being declared before textEnd_.
UpdaterData::UpdaterData(std::string bytes, std::string_view lineEnd)
    : bytes_(std::move(bytes)), textEnd_(bytes_.size()) {
  std::size_t textBegin = 0;
  if (bytes_.starts_with(Utf8Mark)) {
    encoding_ = DataEncoding::Utf8WithMark;
    textBegin = Utf8Mark.size();
  } else if (bytes_.starts_with(Utf16LittleEndianMark)) {
    encoding_ = DataEncoding::Utf16LittleEndian;
    textBegin = Utf16LittleEndianMark.size();
    // A damaged file may end in half a unit: it stays last, and the text goes on before it, so
    // that every unit of the text keeps its place.
    textEnd_ = bytes_.size() - bytes_.size() % 2;
  }
  SplitLines(textBegin);
  lineEnd_ = lineEnd;
  // Only the last line can lack a line end, so the first line decides unless it is the whole text.
  for (const DataLine& line : lines_) {
    if (line.end == line.contentEnd) continue;
    const std::size_t unit = encoding_ == DataEncoding::Utf16LittleEndian ? 2 : 1;
    // In UTF-16 a CR LF takes 4 bytes, twice the unit of 2, and a lone LF takes 2.
    lineEnd_ = line.end - line.contentEnd == 2 * unit ? "\r\n" : "\n";
    break;
  }
  ReadSections();
}

void UpdaterData::SplitLines(std::size_t textBegin) {
  const bool wide = encoding_ == DataEncoding::Utf16LittleEndian;
  const std::size_t unit = wide ? 2 : 1;
  const auto unitAt = [&](std::size_t at) -> char16_t {
    return wide ? Utf16UnitAt(bytes_, at) : static_cast<unsigned char>(bytes_[at]);
  };
  lines_.reserve((textEnd_ - textBegin) / 16);
  std::size_t begin = textBegin;
  for (std::size_t at = textBegin; at + unit <= textEnd_; at += unit) {
    // In UTF-8 the byte 0x0A is always a line feed, so memchr can jump to it. In UTF-16 it may be
    // half of another character, such as U+010A, so the units are tested one by one.
    if (!wide) {
      const void* found = std::memchr(bytes_.data() + at, '\n', textEnd_ - at);
      if (found == nullptr) break;
      at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
    }
    if (unitAt(at) != u'\n') continue;
    std::size_t contentEnd = at;
    // The length test keeps an empty line from looking back past its own start. "A\r\nB" gives the
    // lines {0, 1, 3} and {3, 4, 4}.
    if (contentEnd - begin >= unit && unitAt(contentEnd - unit) == u'\r') contentEnd -= unit;
    lines_.push_back({begin, contentEnd, at + unit});
    begin = at + unit;
  }
  // Text that ends in a line feed gets no empty line after it.
  if (begin < textEnd_) lines_.push_back({begin, textEnd_, textEnd_});
}

std::string_view UpdaterData::LineBytes(const DataLine& line) const {
  return std::string_view(bytes_).substr(line.begin, line.contentEnd - line.begin);
}

char16_t UpdaterData::FirstUnit(const DataLine& line) const {
  if (line.contentEnd == line.begin) return u'\0';
  if (encoding_ != DataEncoding::Utf16LittleEndian) {
    return static_cast<unsigned char>(bytes_[line.begin]);
  }
  return Utf16UnitAt(bytes_, line.begin);
}

std::u16string UpdaterData::LineText(const DataLine& line) const {
  const std::string_view bytes = LineBytes(line);
  if (encoding_ != DataEncoding::Utf16LittleEndian) return Utf8ToUtf16(bytes);
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = Utf16UnitAt(bytes, 2 * i);
  return text;
}

std::string UpdaterData::Encode(std::u16string_view text) const {
  if (encoding_ != DataEncoding::Utf16LittleEndian) return Utf16ToUtf8(text);
  std::string bytes;
  bytes.reserve(2 * text.size());
  // Low byte first, the reverse of Utf16UnitAt.
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

bool UpdaterData::CanHoldName(std::u16string_view name) const {
  // A line feed would cut the name line in two. A CR may stay, since SplitLines drops one only
  // right before a line feed and the closing bracket comes between.
  if (name.empty() || name.find(u'\n') != std::u16string_view::npos) return false;
  if (encoding_ == DataEncoding::Utf16LittleEndian) return true;
  // Most names are ASCII, which UTF-8 spells as it is: no need to spell them to find out.
  const bool ascii = std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; });
  // Other names are spelt and read back: a name that does not survive the round trip would become
  // a different section.
  return ascii || Utf8ToUtf16(Encode(name)) == name;
}

bool UpdaterData::ReadName(const DataLine& line, std::u16string& name) const {
  if (encoding_ == DataEncoding::Utf16LittleEndian) return ReadSectionName(LineText(line), name);
  // Only the name is decoded.
  const auto units = SectionNameUnits(LineBytes(line));
  if (units) name = Utf8ToUtf16(*units);
  return units.has_value();
}

void UpdaterData::ReadSections() {
  std::u16string name;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Only a name or a checksum line means anything, and most lines are neither or short.
    const char16_t first = FirstUnit(lines_[i]);
    // An empty line gives 0 here and is passed over too.
    if (first != u'[' && (first < u'0' || first > u'9')) continue;
    if (first == u'[') {
      if (ReadName(lines_[i], name)) {
        sections_.push_back({std::move(name), i, i, {}});
        // Most sections hold a checksum or two.
        sections_.back().checksums.reserve(2);
      }
      // A "[" line that is no name opens no section, so checksums below it still go to the section
      // before.
      continue;
    }
    std::uint32_t crc;
    const DataLine& line = lines_[i];
    if (!sections_.empty() &&
        (encoding_ == DataEncoding::Utf16LittleEndian ? ReadChecksumLine(LineText(line), crc)
                                                      : ReadChecksumUnits(LineBytes(line), crc))) {
      sections_.back().checksums.push_back(crc);
      sections_.back().lastChecksumLine = i;
    }
  }
}

KnownChecksums::KnownChecksums(const UpdaterData& data, PathComparison compareNames)
    : groups_(compareNames, data.Sections().size()) {
  const std::vector<DataSection>& sections = data.Sections();
  // The sections of each name, as a chain from its first section on.
  constexpr std::size_t End = static_cast<std::size_t>(-1);
  std::vector<std::size_t> nextOfName(sections.size(), End);
  std::size_t count = 0;
  names_.reserve(sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::size_t group = groups_.Add(sections[i].name);
    // Groups are numbered in order of first appearance, so a new name's number is the next index
    // of names_. With names A, B, a and letter case ignored, the third gets group 0: section 0 is
    // linked to section 2, which becomes A's last.
    if (group == names_.size()) {
      names_.push_back({sections[i].name, i, i, {}});
    } else {
      nextOfName[names_[group].lastSection] = i;
      names_[group].lastSection = i;
    }
    count += sections[i].checksums.size();
  }
  // The exact total, so the block is allocated once.
  checksums_.reserve(count);
  std::vector<std::size_t> begins;
  begins.reserve(names_.size());
  for (const Name& name : names_) {
    begins.push_back(checksums_.size());
    for (std::size_t i = name.firstSection; i != End; i = nextOfName[i]) {
      checksums_.insert(checksums_.end(), sections[i].checksums.begin(),
                        sections[i].checksums.end());
    }
    // Sorts only the part just added; the runs of earlier names stay put, and equal checksums are
    // all kept.
    std::sort(checksums_.begin() + static_cast<std::ptrdiff_t>(begins.back()), checksums_.end());
  }
  // Spans only once the block has stopped growing.
  for (std::size_t n = 0; n < names_.size(); ++n) {
    // A run ends where the next begins, the last at the end of the block: begins 0 and 3 with 5
    // checksums give runs of 3 and 2.
    const std::size_t end = n + 1 < names_.size() ? begins[n + 1] : checksums_.size();
    names_[n].checksums = std::span(checksums_).subspan(begins[n], end - begins[n]);
  }
}

const KnownChecksums::Name* KnownChecksums::Find(std::u16string_view name) const {
  const std::size_t group = groups_.Find(name);
  return group == NameGroups::Missing ? nullptr : &names_[group];
}

}  // namespace sumvane
