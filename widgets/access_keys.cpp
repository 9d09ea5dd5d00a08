/*
 * Finds the push button that an access key presses and switches the underlines that show such
 * keys. FindAccessKeyButton walks the windows inside a root with MatchButton, which reads each
 * candidate's marked letter through AccessKeyOf and ends the walk at the first match. A Search on
 * the caller's stack carries the key in and the window out.
 */
#include "widgets/access_keys.h"

#include <cwctype>
#include <string>

namespace sumvane::widgets {
namespace {

std::wstring CaptionOf(HWND window) {
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  // The length asked for above may exceed the text, so the count really copied sets the final
  // size.
  caption.resize(static_cast<std::size_t>(
      GetWindowTextW(window, caption.data(), static_cast<int>(caption.size() + 1))));
  return caption;
}

bool IsPushButton(HWND window) {
  const auto code = SendMessageW(window, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

struct Search {
  wchar_t key;
  HWND found;
};

BOOL CALLBACK MatchButton(HWND window, LPARAM searchAddress) {
  auto& search = *reinterpret_cast<Search*>(searchAddress);
  // A button inside a hidden or disabled panel cannot be pressed either.
  if (!IsWindowVisible(window) || !IsWindowEnabled(window) || !IsPushButton(window)) return TRUE;
  const wchar_t key = AccessKeyOf(CaptionOf(window));
  if (key == 0 || std::towupper(key) != std::towupper(search.key)) return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

wchar_t AccessKeyOf(std::wstring_view caption) {
  // Stopping one short keeps a trailing "&" from reading past the end; it marks nothing. In
  // "A&&B&C" the pair at 1 is skipped and the "&" at 4 gives C.
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != L'&') continue;
    if (caption[at + 1] != L'&') return caption[at + 1];
    ++at;  // "&&" is an ampersand, not a marker
  }
  return 0;
}

HWND FindAccessKeyButton(HWND root, wchar_t key) {
  Search search{key, nullptr};
  EnumChildWindows(root, MatchButton, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void ShowAccessKeyUnderlines(HWND root, bool shown) {
  // The top-level window hands the new state down to every control inside it.
  SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEACCEL), 0);
}

bool AccessKeysAlwaysUnderlined() {
  BOOL always = FALSE;
  return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always, 0) && always;
}

}  // namespace sumvane::widgets
