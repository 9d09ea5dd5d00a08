#pragma once
// A window's text, ASCII in the cases that read it, as a string for their expectations.

#include <string>

namespace sumvane::testing {

inline std::string Narrow(const std::wstring& text) {
  return std::string(text.begin(), text.end());
}

}  // namespace sumvane::testing
