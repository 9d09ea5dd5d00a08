#include "cli/standard_stream.h"

#include <windows.h>

#include <algorithm>

#include "platform/utf.h"

namespace sumvane {
namespace {

HANDLE HandleOf(StandardStream::Which which) {
  return GetStdHandle(which == StandardStream::Which::Output ? STD_OUTPUT_HANDLE
                                                             : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

StandardStream::StandardStream(Which which)
    : which_(which), terminal_(IsConsole(HandleOf(which))) {}

bool StandardStream::Write(std::string_view utf8) {
  const HANDLE handle = HandleOf(which_);
  if (terminal_) {
    const std::u16string text = Utf8ToUtf16(utf8);
    const auto* data = reinterpret_cast<const wchar_t*>(text.data());
    for (std::size_t done = 0; done < text.size();) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
      if (!WriteConsoleW(handle, data + done, chunk, &written, nullptr) || written == 0) {
        return false;
      }
      done += written;
    }
    return true;
  }
  while (!utf8.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), 1 << 20));
    if (!WriteFile(handle, utf8.data(), chunk, &written, nullptr) || written == 0) return false;
    utf8.remove_prefix(written);
  }
  return true;
}

}  // namespace sumvane
