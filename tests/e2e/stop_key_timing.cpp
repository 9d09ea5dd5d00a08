// Presses Esc as the keyboard does and watches the window's panel, both from inside the desktop
// and on one clock, so that the time from the key to the stopped run's word is the window's own
// and not that of the processes a test starts to look:
//   stop_key_timing TITLE WORD
// sends Esc (SendInput) to the foreground window, which must be the visible top-level window of
// that title, then reads the text of every control of that window until one begins with WORD,
// and prints
//   esc-to-word-ms M
// with M on the performance counter's clock. Exit status: 0 seen, 1 bad arguments, 2 no such
// window, 3 the word not seen within 10 s.
#include <windows.h>

#include <cstdio>
#include <string>

#include "performance_counter.h"

namespace {

struct Search {
  const wchar_t* word;
  bool found = false;
};

BOOL CALLBACK LookAtControl(HWND control, LPARAM state) {
  auto& search = *reinterpret_cast<Search*>(state);
  // WM_GETTEXT reaches controls of another process too, unlike GetWindowTextW; a window that
  // does not answer within the timeout counts as not showing the word yet.
  wchar_t text[256] = {};
  if (SendMessageTimeoutW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                          1000, nullptr) &&
      std::wstring(text).starts_with(search.word)) {
    search.found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: stop_key_timing TITLE WORD\n", stderr);
    return 1;
  }
  const HWND window = FindWindowW(nullptr, argv[1]);
  if (!window || !IsWindowVisible(window)) return 2;
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_ESCAPE;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  const double pressed = NowMs();
  SendInput(2, keys, sizeof(INPUT));
  for (;;) {
    Search search{argv[2]};
    EnumChildWindows(window, LookAtControl, reinterpret_cast<LPARAM>(&search));
    const double now = NowMs();
    if (search.found) {
      std::printf("esc-to-word-ms %.1f\n", now - pressed);
      return 0;
    }
    if (now - pressed > 10000) return 3;
    Sleep(1);
  }
}
