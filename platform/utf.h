#pragma once

#include <string>
#include <string_view>

namespace sumvane {

// UTF-8 and UTF-16 in both directions without loss: a byte that is not part of valid UTF-8
// travels as a lone surrogate U+DC80..U+DCFF and comes back as the same byte, so any POSIX
// file name survives the round trip; a lone surrogate that did not come from such a byte
// is written as U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// UTF-16 to UTF-8 that is valid whatever the input: every lone surrogate, U+DC80..U+DCFF
// too, is written as U+FFFD. For text that is UTF-16 by nature, such as a Windows file name,
// where a lone surrogate is a real part of the name and no escaped byte.
std::string Utf16ToValidUtf8(std::u16string_view utf16);

// True when `utf8` is valid UTF-8 throughout: no stray byte, overlong form or surrogate.
bool IsValidUtf8(std::string_view utf8);

}  // namespace sumvane
