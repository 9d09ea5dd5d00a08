#pragma once

#include <windows.h>

#include <string_view>

namespace sumvane::widgets {

// The letter a caption marks with "&" as its access key ("&Browse..." gives B), or 0. "&&"
// stands for an ampersand shown as such.
wchar_t AccessKeyOf(std::wstring_view caption);

// The enabled, visible push button inside `root` whose access key is `key`, case-blind; null
// when there is none.
HWND FindAccessKeyButton(HWND root, wchar_t key);

// Shows or hides the underlines of the access keys in `root` and every window inside it, as
// the system does while Alt is held.
void ShowAccessKeyUnderlines(HWND root, bool shown);

// Whether the user asked the system to underline access keys at all times.
bool AccessKeysAlwaysUnderlined();

}  // namespace sumvane::widgets
