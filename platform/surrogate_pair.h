#pragma once

#include <cstddef>
#include <string_view>

namespace sumvane {

// UTF-16 writes a code point past U+FFFF as a pair: a high surrogate (U+D800..U+DBFF) with its
// upper ten bits above 0x10000, then a low one (U+DC00..U+DFFF) with its lower ten. A
// surrogate outside such a pair is a lone one, which Windows file names may hold.

inline constexpr bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
inline constexpr bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline constexpr bool IsSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

// Whether the units at `i` and `i + 1` are the two halves of one pair.
inline constexpr bool IsSurrogatePairAt(std::u16string_view text, std::size_t i) {
  return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}

inline constexpr char32_t CodePointOfPair(char16_t high, char16_t low) {
  return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}

// The two halves of `c`, which is past U+FFFF.
inline constexpr char16_t HighSurrogateOf(char32_t c) {
  return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
}
inline constexpr char16_t LowSurrogateOf(char32_t c) {
  return static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
}

// U+1F600 is D83D DE00 in UTF-16.
static_assert(HighSurrogateOf(0x1F600) == 0xD83D && LowSurrogateOf(0x1F600) == 0xDE00 &&
              CodePointOfPair(0xD83D, 0xDE00) == 0x1F600);

}  // namespace sumvane
