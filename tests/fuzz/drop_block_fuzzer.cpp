// Arbitrary bytes as a drop's block, walked as the window walks what another program filled:
// never a read outside the block (AddressSanitizer), never a crash, and the names that a
// second reading of the same rule, spelt apart from the walk, finds.
//
// Input: four bytes of the count the handle tells (little-endian), then the block. The block is
// copied to memory of its own size, so that a read on either side of it is caught. Names in
// the ANSI code page are widened byte for byte (tests/support/widened_bytes.h), as Windows's
// code page 1252 spells the corpus's letters.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "require.h"
#include "support/widened_bytes.h"
#include "widgets/drop_block_walk.h"

namespace sumvane {
namespace {

std::uint32_t LittleEndianAt(std::span<const std::byte> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= std::to_integer<std::uint32_t>(bytes[at + i]) << 8 * i;
  return value;
}

// The conversion the walk is given: it must only ever see a name's bytes, never a null.
Path CheckedWidening(std::string_view bytes) {
  Require(!bytes.empty(), "an empty ANSI name was converted");
  Require(bytes.find('\0') == std::string_view::npos, "an ANSI name held its null");
  return testing::WidenedBytes(bytes);
}

// The rule once more, the other way round: the names' area as units, the list ending at its
// first empty name (a null at its start, or two nulls in a row), the names between single nulls.
std::optional<std::vector<Path>> NamesByTheRule(std::span<const std::byte> block,
                                                std::uint32_t count) {
  if (block.size() < 20) return std::nullopt;
  const std::uint32_t namesAt = LittleEndianAt(block, 0);
  if (namesAt < 20 || namesAt > block.size()) return std::nullopt;
  const bool wide = LittleEndianAt(block, 16) != 0;
  Path units;
  if (wide) {
    for (std::size_t i = namesAt; i + 1 < block.size(); i += 2) {
      units.push_back(static_cast<char16_t>(std::to_integer<unsigned>(block[i]) |
                                            std::to_integer<unsigned>(block[i + 1]) << 8));
    }
  } else {
    for (std::size_t i = namesAt; i < block.size(); ++i) {
      units.push_back(static_cast<char16_t>(std::to_integer<unsigned>(block[i])));
    }
  }
  std::size_t listEnd = 0;
  if (units.empty()) return std::nullopt;
  if (units.front() != 0) {
    listEnd = units.find(std::u16string_view(u"\0\0", 2));
    if (listEnd == Path::npos) return std::nullopt;
  }
  std::vector<Path> names;
  for (std::size_t begin = 0; begin < listEnd;) {
    const std::size_t end = units.find(u'\0', begin);
    names.push_back(units.substr(begin, end - begin));
    begin = end + 1;
  }
  if (names.size() != count) return std::nullopt;
  return names;
}

}  // namespace
}  // namespace sumvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sumvane;
  if (size < 4) return 0;
  const auto input = std::as_bytes(std::span(data, size));
  const std::uint32_t count = LittleEndianAt(input, 0);
  const std::vector<std::byte> block(input.begin() + 4, input.end());
  const auto walked = widgets::WalkDropBlock(block, count, CheckedWidening);
  Require(walked == NamesByTheRule(block, count), "the walk and the rule read other names");
  return 0;
}
