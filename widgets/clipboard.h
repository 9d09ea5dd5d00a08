#pragma once

#include <windows.h>

#include <string_view>

namespace sumvane::widgets {

// Replaces everything the clipboard holds by `text` as Unicode text (CF_UNICODETEXT); empty
// text too. Throws Win32Error when the clipboard cannot be opened or filled; nothing leaks.
void SetClipboardText(HWND owner, std::u16string_view text);

}  // namespace sumvane::widgets
