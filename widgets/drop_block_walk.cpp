#include "widgets/drop_block_walk.h"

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

std::uint32_t Uint32At(std::span<const std::byte> block, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, block.data() + offset, sizeof value);
  return value;
}

// The names from `names` on, each ended by a null unit, the list by an empty name, all within
// `units` units; none unless there are exactly `count`.
template <class Unit, class Convert>
std::optional<std::vector<Path>> WalkNames(const std::byte* names, std::size_t units,
                                           std::uint32_t count, Convert convert) {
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

Path WideName(const std::byte* name, std::size_t units) {
  Path converted(units, u'\0');
  std::memcpy(converted.data(), name, units * sizeof(char16_t));
  return converted;
}

}  // namespace

std::optional<std::vector<Path>> WalkDropBlock(std::span<const std::byte> block,
                                               std::uint32_t count, AnsiNameConversion ansi) {
  if (block.size() < DropBlockHeader::Size) return std::nullopt;
  const std::uint32_t namesAt = Uint32At(block, DropBlockHeader::NamesOffsetAt);
  if (namesAt < DropBlockHeader::Size || namesAt > block.size()) return std::nullopt;
  const std::byte* names = block.data() + namesAt;
  const std::size_t bytes = block.size() - namesAt;
  if (Uint32At(block, DropBlockHeader::WideFlagAt) != 0) {
    return WalkNames<char16_t>(names, bytes / sizeof(char16_t), count, WideName);
  }
  return WalkNames<char>(names, bytes, count, [ansi](const std::byte* name, std::size_t length) {
    return ansi(std::string_view(reinterpret_cast<const char*>(name), length));
  });
}

}  // namespace sumvane::widgets
