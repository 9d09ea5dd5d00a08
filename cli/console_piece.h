#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/surrogate_pair.h"

namespace sumvane {

// The most UTF-16 units handed to a console in one write.
inline constexpr std::size_t ConsolePieceUnits = 8192;

// How much of `text` goes to the console in the next write: all of it up to
// ConsolePieceUnits, one unit less where the piece would end between the two halves of a
// surrogate pair. The console decodes every write on its own and would show each half of a
// parted pair as U+FFFD.
inline std::size_t ConsolePieceLength(std::u16string_view text) {
  std::size_t length = std::min(text.size(), ConsolePieceUnits);
  if (length < text.size() && IsSurrogatePairAt(text, length - 1)) --length;
  return length;
}

}  // namespace sumvane
