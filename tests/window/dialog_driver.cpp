/*
 * Finds, reads and works dialog boxes from a thread other than the one that runs them.
 * WaitForDialog polls the top-level windows through Match, and the handle it returns is what the
 * other functions take.
 */
#include "window/dialog_driver.h"

#include <dlgs.h>

namespace sumvane::testing {
namespace {

struct Search {
  const std::wstring* caption;
  HWND other;
  HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || window == search.other || !IsWindowVisible(window)) {
    return TRUE;
  }
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  wchar_t caption[256] = {};
  GetWindowTextW(window, caption, 256);
  // #32770 is the window class of the system's dialog boxes; the caption must match exactly, case
  // included.
  if (std::wstring(className) == L"#32770" && *search.caption == caption) {
    search.found = window;
    // Ends the enumeration at the first match. EnumWindows then returns FALSE as it does on
    // failure, so WaitForDialog looks at found instead.
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectStatic(HWND child, LPARAM data) {
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  if (CompareStringOrdinal(className, -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
    wchar_t text[4096] = {};
    GetWindowTextW(child, text, 4096);
    if (text[0]) reinterpret_cast<std::wstring*>(data)->append(text).append(L"\n");
  }
  return TRUE;
}

}  // namespace

HWND WaitForDialog(const std::wstring& caption, HWND other, std::chrono::milliseconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < end) {
    Search search{&caption, other, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(20);
  }
  return nullptr;
}

std::wstring StaticTexts(HWND dialog) {
  std::wstring texts;
  EnumChildWindows(dialog, CollectStatic, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

void PressButton(HWND dialog, int id) {
  // Posted, so the script does not wait for the dialog to act on the click.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetFileNameText(HWND dialog, const std::wstring& text) {
  // The explorer-style dialog has a combo box for the name; older layouts an edit box.
  HWND box = GetDlgItem(dialog, cmb13);
  if (!box) box = GetDlgItem(dialog, edt1);
  // Sent rather than posted: the text has been handled before the script goes on to press a
  // button.
  SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace sumvane::testing
