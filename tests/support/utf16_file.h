#pragma once

#include <string>
#include <string_view>

namespace sumvane::testing {

// `text` as the bytes of a UTF-16 LE file with its byte-order mark, as Notepad saves it.
inline std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

}  // namespace sumvane::testing
