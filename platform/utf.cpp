#include "platform/utf.h"

#include <cstdint>
#include <type_traits>

#include "platform/surrogate_pair.h"

namespace sumvane {
namespace {

constexpr char32_t EscapedByteBase = 0xDC00;  // U+DC80..U+DCFF carry the bytes 0x80..0xFF

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(HighSurrogateOf(c));
    out.push_back(LowSurrogateOf(c));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Length of the valid UTF-8 sequence at the start of `s` and its code point; 0 if invalid.
std::size_t DecodeUtf8(std::string_view s, char32_t& c) {
  const auto b0 = static_cast<std::uint8_t>(s[0]);
  std::size_t length;
  char32_t min;
  if (b0 < 0x80) {
    c = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  return (c < min || c > 0x10FFFF || IsSurrogate(c)) ? 0 : length;
}

enum class LoneSurrogates { EscapedBytes, Replaced };

// Appends ASCII code units of one width to a string of the other, each as it is. Written
// out, since the standard's append of another type's range builds a temporary string first.
template <typename To, typename From>
void AppendAsciiUnits(std::basic_string<To>& out, std::basic_string_view<From> units) {
  const std::size_t at = out.size();
  out.resize(at + units.size());
  for (std::size_t i = 0; i < units.size(); ++i) out[at + i] = static_cast<To>(units[i]);
}

// How many code units from `i` on are ASCII, which is the same in UTF-8 and UTF-16.
template <typename Unit>
std::size_t AsciiRun(std::basic_string_view<Unit> units, std::size_t i) {
  std::size_t end = i;
  while (end < units.size() && static_cast<std::make_unsigned_t<Unit>>(units[end]) < 0x80) ++end;
  return end - i;
}

std::string ToUtf8(std::u16string_view utf16, LoneSurrogates lone) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    // Runs of ASCII, which most paths are all of, go in one step: a file's path is converted
    // for every call that names it, and its block's lines once more for the output.
    if (const std::size_t ascii = AsciiRun(utf16, i); ascii > 0) {
      AppendAsciiUnits(out, utf16.substr(i, ascii));
      i += ascii - 1;
      continue;
    }
    const char32_t u = utf16[i];
    if (IsSurrogatePairAt(utf16, i)) {
      AppendUtf8(out, CodePointOfPair(utf16[i], utf16[i + 1]));
      ++i;
    } else if (lone == LoneSurrogates::EscapedBytes && u >= EscapedByteBase + 0x80 &&
               u <= EscapedByteBase + 0xFF) {
      out.push_back(static_cast<char>(u - EscapedByteBase));
    } else if (IsSurrogate(u)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    // Runs of ASCII go in one step, as in ToUtf8: every name of a data file and every argument
    // passes here.
    if (const std::size_t ascii = AsciiRun(utf8, 0); ascii > 0) {
      AppendAsciiUnits(out, utf8.substr(0, ascii));
      utf8.remove_prefix(ascii);
      continue;
    }
    char32_t c;
    std::size_t length = DecodeUtf8(utf8, c);
    if (length == 0) {
      c = EscapedByteBase + static_cast<std::uint8_t>(utf8[0]);
      length = 1;
    }
    AppendUtf16(out, c);
    utf8.remove_prefix(length);
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  return ToUtf8(utf16, LoneSurrogates::EscapedBytes);
}

std::string Utf16ToValidUtf8(std::u16string_view utf16) {
  return ToUtf8(utf16, LoneSurrogates::Replaced);
}

bool IsValidUtf8(std::string_view utf8) {
  while (!utf8.empty()) {
    char32_t c;
    const std::size_t length = DecodeUtf8(utf8, c);
    if (length == 0) return false;
    utf8.remove_prefix(length);
  }
  return true;
}

}  // namespace sumvane
