// Arbitrary paths through the pure functions of the core: the normal form of the pending list,
// the file name of a path, and the text of a report block.
//
// Input: four bytes of checksum value (little-endian), then paths parted by a 0 byte. A path
// is UTF-8 (bytes that are not valid UTF-8 become lone surrogates); the byte 1 followed by two
// more puts in the UTF-16 unit they spell, high byte first, so that any unit can occur.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/report.h"
#include "platform/text_compare.h"
#include "platform/utf.h"
#include "require.h"

namespace sumvane {
namespace {

struct Input {
  std::uint32_t crc = 0;
  std::vector<Path> paths;
};

Input Decode(std::span<const std::uint8_t> data) {
  Input input;
  for (std::size_t i = 0; i < 4 && i < data.size(); ++i)
    input.crc |= std::uint32_t{data[i]} << 8 * i;
  data = data.subspan(std::min<std::size_t>(4, data.size()));
  Path path;
  std::string utf8;
  const auto flush = [&] { path += Utf8ToUtf16(std::exchange(utf8, {})); };
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == 0) {
      flush();
      input.paths.push_back(std::exchange(path, {}));
    } else if (data[i] == 1 && i + 2 < data.size()) {
      flush();
      path.push_back(static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]));
      i += 2;
    } else {
      utf8.push_back(static_cast<char>(data[i]));
    }
  }
  flush();
  if (!path.empty() || input.paths.empty()) input.paths.push_back(path);
  return input;
}

bool Less(const Path& a, const Path& b) {
  return CompareTextIgnoringCase(a, b) < 0;
}

void CheckNormalForm(const PathList& paths) {
  PathList list = paths;
  NormalizePathList(list);
  const PathList normal = list;

  Require(normal.size() <= paths.size(), "the normal form is no longer than the list");
  for (std::size_t i = 0; i + 1 < normal.size(); ++i) {
    Require(CompareTextIgnoringCase(normal[i], normal[i + 1]) < 0, "strictly ascending");
    Require(CompareTextIgnoringCase(normal[i + 1], normal[i]) > 0,
            "the comparison is antisymmetric");
  }
  for (const auto& p : normal) {
    Require(std::find(paths.begin(), paths.end(), p) != paths.end(), "every entry was given");
  }
  std::vector<bool> met(normal.size());
  for (const auto& p : paths) {
    const auto found = std::lower_bound(normal.begin(), normal.end(), p, Less);
    Require(found != normal.end() && CompareTextIgnoringCase(*found, p) == 0,
            "every given path is equal to an entry");
    const auto index = static_cast<std::size_t>(found - normal.begin());
    if (!met[index]) Require(*found == p, "of equal paths the one given first stays");
    met[index] = true;
  }
  NormalizePathList(list);
  Require(list == normal, "the normal form is kept by a second pass");
}

void CheckFileName(PathView path, std::u16string_view separators) {
  const std::u16string_view name = FileNameOf(path, separators);
  Require(path.ends_with(name), "the name ends the path");
  Require(name.find_first_of(separators) == std::u16string_view::npos, "no separator in the name");
  if (name.size() < path.size()) {
    Require(separators.find(path[path.size() - name.size() - 1]) != std::u16string_view::npos,
            "a separator comes right before the name");
  }
}

// Reads "4294967295={LOCALVERSION?}" back; false when the line is not of that form.
bool ParseChecksumLine(std::u16string_view line, std::uint32_t& value) {
  std::size_t digits = 0;
  std::uint64_t parsed = 0;
  while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9') {
    parsed = parsed * 10 + (line[digits] - u'0');
    if (++digits > 10) return false;
  }
  if (digits == 0 || (digits > 1 && line[0] == u'0') || parsed > UINT32_MAX) return false;
  value = static_cast<std::uint32_t>(parsed);
  return line.substr(digits) == LocalVersionPlaceholder;
}

void CheckBlock(PathView path, std::uint32_t crc) {
  TextOutputLines out;
  AppendReportBlock(out, path, crc);
  std::u16string_view text = out.Text();
  const std::u16string nameLine = u"[" + Path(FileNameOf(path)) + u"]";
  Require(text.starts_with(nameLine) && text.substr(nameLine.size()).starts_with(LineBreak),
          "the first line is the file name in brackets");
  text.remove_prefix(nameLine.size() + LineBreak.size());
  const std::size_t end = text.find(LineBreak);
  Require(end != std::u16string_view::npos, "the value line ends in a line break");
  std::uint32_t value = 0;
  Require(ParseChecksumLine(text.substr(0, end), value) && value == crc,
          "the value line reads back as the value");
  Require(text.substr(end) == u"\r\n\r\n", "an empty line ends the block");
  // Only a name that itself holds a line break (possible on POSIX) spans more lines.
  if (nameLine.find(LineBreak) == std::u16string::npos) {
    std::size_t breaks = 0;
    for (std::size_t at = out.Text().find(LineBreak); at != std::u16string::npos;
         at = out.Text().find(LineBreak, at + LineBreak.size())) {
      ++breaks;
    }
    Require(breaks == 3, "three lines");
  }
}

}  // namespace
}  // namespace sumvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sumvane::Input input = sumvane::Decode(std::span(data, size));
  sumvane::CheckNormalForm(input.paths);
  for (const auto& path : input.paths) {
    sumvane::CheckFileName(path, u"/");
    sumvane::CheckFileName(path, u"\\:");
    sumvane::CheckBlock(path, input.crc);
  }
  return 0;
}
