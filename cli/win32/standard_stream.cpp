/*
 * Writes UTF-8 to the process's standard output or error. The constructor asks once whether the
 * handle is a console. Write then either converts the text to UTF-16 for WriteConsoleW or hands
 * the bytes unchanged to WriteFile, looping until all is taken.
 */
#include "cli/standard_stream.h"

#include <windows.h>

#include <algorithm>

#include "cli/console_piece.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

HANDLE HandleOf(StandardStream::Which which) {
  return GetStdHandle(which == StandardStream::Which::Output ? STD_OUTPUT_HANDLE
                                                             : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode;
  // The call succeeds only on a console handle, so a file or pipe gives false.
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

StandardStream::StandardStream(Which which)
    : which_(which), terminal_(IsConsole(HandleOf(which))) {}

bool StandardStream::Write(std::string_view utf8) {
  const HANDLE handle = HandleOf(which_);
  if (terminal_) {
    const std::u16string text = Utf8ToUtf16(utf8);
    for (std::u16string_view rest = text; !rest.empty();) {
      DWORD written = 0;
      const auto piece = static_cast<DWORD>(ConsolePieceLength(rest));
      // A call that takes nothing counts as failure; otherwise the loop would never end.
      if (!WriteConsoleW(handle, rest.data(), piece, &written, nullptr) || written == 0) {
        return false;
      }
      rest.remove_prefix(std::min<std::size_t>(written, rest.size()));
    }
    return true;
  }
  while (!utf8.empty()) {
    DWORD written = 0;
    // At most 1 MiB a call, so the length always fits a DWORD.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), 1 << 20));
    if (!WriteFile(handle, utf8.data(), chunk, &written, nullptr) || written == 0) return false;
    utf8.remove_prefix(written);
  }
  return true;
}

}  // namespace sumvane
