#include "widgets/drop_file_names.h"

// After windows.h, whose types it uses.
#include <shlobj.h>

#include <algorithm>
#include <cstring>

namespace sumvane::widgets {
namespace {

template <class Unit>
Unit UnitAt(const std::byte* names, std::size_t index) {
  Unit unit;
  std::memcpy(&unit, names + index * sizeof(Unit), sizeof(Unit));
  return unit;
}

Path WideName(const std::byte* name, std::size_t units) {
  Path converted(units, u'\0');
  std::memcpy(converted.data(), name, units * sizeof(char16_t));
  return converted;
}

Path AnsiName(const std::byte* name, std::size_t bytes) {
  const auto* text = reinterpret_cast<const char*>(name);
  const int length = static_cast<int>(bytes);
  Path converted(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0)),
                 u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, length, reinterpret_cast<wchar_t*>(converted.data()),
                      static_cast<int>(converted.size()));
  return converted;
}

// The names from `names` on, each ended by a null unit, the list by an empty name, all within
// `units` units; none unless there are exactly `count`.
template <class Unit, class Convert>
std::optional<std::vector<Path>> WalkNames(const std::byte* names, std::size_t units, UINT count,
                                           Convert convert) {
  std::vector<Path> found;
  // A name takes two units at least, its null included: a count the block cannot hold reserves
  // no more than the block could.
  found.reserve(std::min<std::size_t>(count, units / 2));
  for (std::size_t begin = 0;;) {
    std::size_t end = begin;
    while (end < units && UnitAt<Unit>(names, end) != 0) ++end;
    if (end == units) return std::nullopt;  // a name, or the list, not ended within the block
    if (end == begin) break;
    if (found.size() == count) return std::nullopt;
    found.push_back(convert(names + begin * sizeof(Unit), end - begin));
    begin = end + 1;
  }
  if (found.size() != count) return std::nullopt;
  return found;
}

}  // namespace

std::optional<std::vector<Path>> ReadDropFileNames(std::span<const std::byte> block, UINT count) {
  DROPFILES header;
  if (block.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, block.data(), sizeof header);
  if (header.pFiles < sizeof header || header.pFiles > block.size()) return std::nullopt;
  const std::byte* names = block.data() + header.pFiles;
  const std::size_t bytes = block.size() - header.pFiles;
  if (header.fWide) {
    return WalkNames<char16_t>(names, bytes / sizeof(char16_t), count, WideName);
  }
  return WalkNames<char>(names, bytes, count, AnsiName);
}

}  // namespace sumvane::widgets
