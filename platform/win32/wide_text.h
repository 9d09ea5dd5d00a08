#pragma once
// The program keeps text as UTF-16 in char16_t strings; the Win32 calls take the very same
// code units as wchar_t. These are the one place where the two are seen as each other: no
// copy, no conversion.

#include <string>
#include <string_view>

namespace sumvane {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "a Windows wchar_t is one UTF-16 code unit");

inline std::wstring_view AsWide(std::u16string_view text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// The text with its terminating NUL, for the calls that take a C string.
inline const wchar_t* WideCString(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The string's own buffer, for a call that fills it in.
inline wchar_t* WideBuffer(std::u16string& text) {
  return reinterpret_cast<wchar_t*>(text.data());
}

inline std::u16string_view AsUtf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace sumvane
