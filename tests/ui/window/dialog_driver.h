#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sumvane::testing {

// Waits for a visible dialog box of this process captioned `caption` (one that is not
// `other`); null when none came within the time.
HWND WaitForDialog(const std::wstring& caption, HWND other = nullptr,
                   std::chrono::milliseconds patience = std::chrono::seconds(20));

// Waits for a visible dialog box that `owner` owns, whatever its caption; null when none came.
HWND WaitForDialogOwnedBy(HWND owner,
                          std::chrono::milliseconds patience = std::chrono::seconds(20));

// The texts of a dialog's static controls, each followed by a line break.
std::wstring StaticTexts(HWND dialog);

// Plays the user's part in a modal dialog from a second thread while the test's own thread
// sits in the dialog's message loop. Joined at the end of the scope. A dialog still standing
// seconds after the script ended, which would hold the test's thread for good, is closed and
// fails the test.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void()> script);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

 private:
  void Play(const std::function<void()>& script);

  std::mutex mutex_;
  std::condition_variable ending_;
  bool ended_ = false;
  std::wstring unanswered_;
  std::thread thread_;  // last: it starts with every member above made
};

// The first control of this window class anywhere among a dialog's descendants; null if none.
HWND ControlOfClass(HWND dialog, const std::wstring& className);

// The text of a dialog's control.
std::wstring ControlText(HWND dialog, int id);

// Closes a message box or dialog as its OK / Cancel button would.
void PressButton(HWND dialog, int id);

// Types `text` into the file name box of an Open dialog.
void SetFileNameText(HWND dialog, const std::wstring& text);

// Types `names` into an Open dialog and presses Open. True when the dialog took them and closed;
// false when it refused them with a box of its own, which is then closed and the dialog
// cancelled, so that a test fails instead of waiting on the box.
bool ConfirmNames(HWND dialog, const std::wstring& names);

}  // namespace sumvane::testing
