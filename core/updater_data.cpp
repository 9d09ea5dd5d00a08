#include "core/updater_data.h"

#include <algorithm>

#include "platform/utf.h"

namespace sumvane {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";

bool IsTrailingSpace(char16_t c) {
  return c == u' ' || c == u'\t';
}

}  // namespace

bool ReadSectionName(std::u16string_view line, std::u16string& name) {
  while (!line.empty() && IsTrailingSpace(line.back())) line.remove_suffix(1);
  if (line.size() < 3 || line.front() != u'[' || line.back() != u']') return false;
  name.assign(line.substr(1, line.size() - 2));
  return true;
}

bool ReadChecksumLine(std::u16string_view line, std::uint32_t& crc) {
  const std::size_t equals = line.find(u'=');
  if (equals == 0 || equals == std::u16string_view::npos) return false;
  std::uint64_t value = 0;
  for (const char16_t c : line.substr(0, equals)) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
    if (value > UINT32_MAX) return false;
  }
  crc = static_cast<std::uint32_t>(value);
  return true;
}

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
  for (const DataLine& line : lines_) {
    if (line.end == line.contentEnd) continue;
    const std::size_t unit = encoding_ == DataEncoding::Utf16LittleEndian ? 2 : 1;
    lineEnd_ = line.end - line.contentEnd == 2 * unit ? "\r\n" : "\n";
    break;
  }
  ReadSections();
}

void UpdaterData::SplitLines(std::size_t textBegin) {
  const bool wide = encoding_ == DataEncoding::Utf16LittleEndian;
  const std::size_t unit = wide ? 2 : 1;
  const auto unitAt = [&](std::size_t at) -> char16_t {
    if (!wide) return static_cast<unsigned char>(bytes_[at]);
    return static_cast<char16_t>(static_cast<unsigned char>(bytes_[at]) |
                                 static_cast<unsigned char>(bytes_[at + 1]) << 8);
  };
  std::size_t begin = textBegin;
  for (std::size_t at = textBegin; at + unit <= textEnd_; at += unit) {
    if (unitAt(at) != u'\n') continue;
    std::size_t contentEnd = at;
    if (contentEnd - begin >= unit && unitAt(contentEnd - unit) == u'\r') contentEnd -= unit;
    lines_.push_back({begin, contentEnd, at + unit});
    begin = at + unit;
  }
  if (begin < textEnd_) lines_.push_back({begin, textEnd_, textEnd_});
}

std::u16string UpdaterData::LineText(const DataLine& line) const {
  const std::string_view bytes =
      std::string_view(bytes_).substr(line.begin, line.contentEnd - line.begin);
  if (encoding_ != DataEncoding::Utf16LittleEndian) return Utf8ToUtf16(bytes);
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return text;
}

std::string UpdaterData::Encode(std::u16string_view text) const {
  if (encoding_ != DataEncoding::Utf16LittleEndian) return Utf16ToUtf8(text);
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

bool UpdaterData::CanHoldName(std::u16string_view name) const {
  if (name.empty() || name.find(u'\n') != std::u16string_view::npos) return false;
  return encoding_ == DataEncoding::Utf16LittleEndian || Utf8ToUtf16(Encode(name)) == name;
}

void UpdaterData::ReadSections() {
  std::u16string name;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::u16string text = LineText(lines_[i]);
    std::uint32_t crc;
    if (ReadSectionName(text, name)) {
      sections_.push_back({std::move(name), i, i, {}});
    } else if (!sections_.empty() && ReadChecksumLine(text, crc)) {
      sections_.back().checksums.push_back(crc);
      sections_.back().lastChecksumLine = i;
    }
  }
}

KnownChecksums::KnownChecksums(const UpdaterData& data, PathComparison compareNames)
    : compare_(compareNames) {
  const std::vector<DataSection>& sections = data.Sections();
  std::vector<std::size_t> order(sections.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so that of a name's sections the first in the file comes first.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return compare_(sections[a].name, sections[b].name) < 0;
  });
  for (const std::size_t i : order) {
    const DataSection& section = sections[i];
    if (names_.empty() || compare_(names_.back().name, section.name) != 0) {
      names_.push_back({section.name, i, i, {}});
    }
    Name& name = names_.back();
    name.lastSection = i;
    name.checksums.insert(name.checksums.end(), section.checksums.begin(), section.checksums.end());
  }
  for (Name& name : names_) std::sort(name.checksums.begin(), name.checksums.end());
}

const KnownChecksums::Name* KnownChecksums::Find(std::u16string_view name) const {
  const auto found = std::lower_bound(names_.begin(), names_.end(), name,
                                      [&](const Name& entry, std::u16string_view wanted) {
                                        return compare_(entry.name, wanted) < 0;
                                      });
  if (found == names_.end() || compare_(found->name, name) != 0) return nullptr;
  return &*found;
}

}  // namespace sumvane
