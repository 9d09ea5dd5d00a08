/*
 * Turns a system error code into an exception whose text reads "action: reason".
 */
#include "widgets/win32_error.h"

#include <string>

#include "platform/win32/system_error_text.h"

namespace sumvane::widgets {
namespace {

std::string ErrorText(DWORD code) {
  const std::string text = SystemErrorText(code);
  // Without a system text, code 5 reads "error 5".
  return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace

Win32Error::Win32Error(std::string_view action, DWORD code)
    : std::runtime_error(std::string(action) + ": " + ErrorText(code)) {}

// Call it right after the failed call, before another one overwrites the error.
void ThrowLastError(std::string_view action) {
  throw Win32Error(action, GetLastError());
}

}  // namespace sumvane::widgets
