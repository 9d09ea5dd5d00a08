#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace sumvane {

// The most UTF-16 units handed to a console in one write.
inline constexpr std::size_t ConsolePieceUnits = 8192;

// How much of `text` goes to the console in the next write: all of it up to
// ConsolePieceUnits, one unit less where the piece would end between the two halves of a
// surrogate pair. The console decodes every write on its own and would show each half of a
// parted pair as U+FFFD.
inline std::size_t ConsolePieceLength(std::u16string_view text) {
  std::size_t length = std::min(text.size(), ConsolePieceUnits);
  const bool partsAPair = length < text.size() && text[length - 1] >= 0xD800 &&
                          text[length - 1] <= 0xDBFF && text[length] >= 0xDC00 &&
                          text[length] <= 0xDFFF;
  if (partsAPair) --length;
  return length;
}

}  // namespace sumvane
