#include "widgets/win32_error.h"

#include <string>

#include "platform/utf.h"

namespace sumvane::widgets {

std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string message(reinterpret_cast<const char16_t*>(text), length);
  LocalFree(text);
  while (!message.empty() && message.back() <= u' ') message.pop_back();
  return Utf16ToUtf8(message);
}

namespace {

std::string ErrorText(DWORD code) {
  const std::string text = SystemErrorText(code);
  return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace

Win32Error::Win32Error(std::string_view action, DWORD code)
    : std::runtime_error(std::string(action) + ": " + ErrorText(code)), code_(code) {}

void ThrowLastError(std::string_view action) {
  throw Win32Error(action, GetLastError());
}

}  // namespace sumvane::widgets
