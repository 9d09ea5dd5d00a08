#pragma once
// The walk over a drop's block, apart from the system: it reads memory that another program
// filled, so it is built on Linux too and fuzzed there (tests/fuzz/drop_block_fuzzer.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace sumvane::widgets {

// The header of a shell's DROPFILES block, as Windows lays it out on every platform: where the
// names begin (a 32-bit offset from the block's start), a point and a flag that do not concern
// the names, and whether they are UTF-16.
struct DropBlockHeader {
  static constexpr std::size_t Size = 20;
  static constexpr std::size_t NamesOffsetAt = 0;
  static constexpr std::size_t WideFlagAt = 16;
};

// Converts one name of a block in the ANSI code page, its bytes without their null, to UTF-16.
using AnsiNameConversion = Path (*)(std::string_view bytes);

// The `count` names of the block, `block` being the whole of its memory, read in one pass:
// UTF-16 names when the block says so, else names in the ANSI code page, each converted by
// `ansi`. None when the block is not of that shape: a header cut short, names outside the block
// or ending past it, no empty name closing the list within it, or a number of names other than
// `count`. No byte outside `block` is read.
std::optional<std::vector<Path>> WalkDropBlock(std::span<const std::byte> block,
                                               std::uint32_t count, AnsiNameConversion ansi);

}  // namespace sumvane::widgets
