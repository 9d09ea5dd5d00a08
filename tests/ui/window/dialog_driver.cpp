/*
 * Finds, reads and answers dialog boxes, so that a second thread can play the user while the
 * test's own thread sits in a modal loop. Searches poll the top-level windows through one
 * enumeration callback, which takes its criteria and returns its result in the struct it is
 * handed. The driver's thread runs the script, then watches for dialogs left standing until the
 * destructor signals the end. What that thread recorded is read only after the join, so it needs
 * no lock.
 */
#include "ui/window/dialog_driver.h"

#include <dlgs.h>
#include <gtest/gtest.h>

namespace sumvane::testing {
namespace {

struct Search {
  const std::wstring* caption;  // null: any caption
  HWND other;
  HWND owner;  // null: any owner
  HWND found;
};

// TRUE goes on to the next window; FALSE ends the enumeration at the first match, leaving it in
// `found`.
BOOL CALLBACK Match(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || window == search.other || !IsWindowVisible(window)) {
    return TRUE;
  }
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  // Read without a message: the thread that owns the window may be waiting on this one.
  wchar_t caption[256] = {};
  InternalGetWindowText(window, caption, 256);
  // "#32770" is the system's window class for dialog boxes, message boxes included.
  if (std::wstring(className) == L"#32770" && (!search.caption || *search.caption == caption) &&
      (!search.owner || GetWindow(window, GW_OWNER) == search.owner)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectStatic(HWND child, LPARAM data) {
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  if (CompareStringOrdinal(className, -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
    wchar_t text[4096] = {};
    // Unlike InternalGetWindowText, this sends a message, so the dialog's thread must be handling
    // messages.
    GetWindowTextW(child, text, 4096);
    if (text[0]) reinterpret_cast<std::wstring*>(data)->append(text).append(L"\n");
  }
  return TRUE;
}

struct ClassSearch {
  const std::wstring* className;
  HWND found;
};

// The class name must match in case too, unlike in CollectStatic.
BOOL CALLBACK MatchClass(HWND child, LPARAM data) {
  auto& search = *reinterpret_cast<ClassSearch*>(data);
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  if (*search.className != className) return TRUE;
  search.found = child;
  return FALSE;
}

// Looks once before it checks the time, so a patience of zero still makes one full search.
HWND WaitForMatch(Search search, std::chrono::milliseconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  for (;;) {
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    if (search.found || std::chrono::steady_clock::now() >= end) return search.found;
    Sleep(20);
  }
}

}  // namespace

HWND WaitForDialog(const std::wstring& caption, HWND other, std::chrono::milliseconds patience) {
  return WaitForMatch({&caption, other, nullptr, nullptr}, patience);
}

HWND WaitForDialogOwnedBy(HWND owner, std::chrono::milliseconds patience) {
  return WaitForMatch({nullptr, nullptr, owner, nullptr}, patience);
}

DialogDriver::DialogDriver(std::function<void()> script)
    : thread_([this, script = std::move(script)] { Play(script); }) {}

DialogDriver::~DialogDriver() {
  {
    // Set under the lock, so that the change cannot fall between Play's test of the flag and its
    // wait. The lock is released before the join, because Play needs it to see the flag.
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  ending_.notify_all();
  thread_.join();
  if (!unanswered_.empty()) ADD_FAILURE() << "closed a dialog nobody answered: " << unanswered_;
}

void DialogDriver::Play(const std::function<void()>& script) {
  script();
  // Long enough for a dialog told to close to go, on a loaded machine under emulation too.
  constexpr auto Patience = std::chrono::seconds(10);
  HWND standing = nullptr;
  auto since = std::chrono::steady_clock::now();
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Also paces the watch: one look about every 50 ms, cut short when the destructor signals.
      if (ending_.wait_for(lock, std::chrono::milliseconds(50), [this] { return ended_; })) return;
    }
    Search search{nullptr, nullptr, nullptr, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    // The time restarts whenever a different dialog, or none, is found.
    if (search.found != standing) {
      standing = search.found;
      since = std::chrono::steady_clock::now();
    } else if (standing && std::chrono::steady_clock::now() - since > Patience) {
      wchar_t caption[256] = {};
      InternalGetWindowText(standing, caption, 256);
      unanswered_ += L"\"" + std::wstring(caption) + L"\": " + StaticTexts(standing);
      PostMessageW(standing, WM_CLOSE, 0, 0);
      // Forgotten, so that a dialog which ignores WM_CLOSE counts as new at the next look and gets
      // another full wait before it is reported again.
      standing = nullptr;
    }
  }
}

std::wstring StaticTexts(HWND dialog) {
  std::wstring texts;
  EnumChildWindows(dialog, CollectStatic, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

HWND ControlOfClass(HWND dialog, const std::wstring& className) {
  ClassSearch search{&className, nullptr};
  EnumChildWindows(dialog, MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring ControlText(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  if (!control) return L"<no control " + std::to_wstring(id) + L">";
  wchar_t text[256] = {};
  GetWindowTextW(control, text, 256);
  return text;
}

// Posted, not sent: this returns before the dialog has acted, so a caller that needs the result
// must wait for it.
void PressButton(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetFileNameText(HWND dialog, const std::wstring& text) {
  // Some dialogs have a combo box for the name, others (Wine's item dialog among them) an edit box.
  HWND box = GetDlgItem(dialog, cmb13);
  if (!box) box = GetDlgItem(dialog, edt1);
  // Sent, so the text is in place before ConfirmNames posts the button press.
  SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool ConfirmNames(HWND dialog, const std::wstring& names) {
  SetFileNameText(dialog, names);
  PressButton(dialog, IDOK);
  // Each step waits until the dialog has done what it was told, however long a loaded machine
  // takes: a dialog still standing once the script ends counts as one nobody answered.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // All waits share one deadline, so the 60 seconds bound the whole call, not each step.
  const auto waitWhile = [end](auto standing) {
    while (standing() && std::chrono::steady_clock::now() < end) Sleep(20);
  };
  while (IsWindow(dialog) && std::chrono::steady_clock::now() < end) {
    // The box goes first, since it stands in front of the dialog that owns it.
    if (const HWND box = WaitForDialogOwnedBy(dialog, std::chrono::milliseconds(0))) {
      PressButton(box, IDOK);
      waitWhile([box] { return IsWindow(box); });
      PressButton(dialog, IDCANCEL);
      waitWhile([dialog] { return IsWindow(dialog); });
      return false;
    }
    Sleep(20);
  }
  // False also when the time ran out with the dialog still open.
  return !IsWindow(dialog);
}

}  // namespace sumvane::testing
