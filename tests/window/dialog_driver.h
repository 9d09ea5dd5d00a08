#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace sumvane::testing {

// Waits for a visible dialog box of this process captioned `caption` (one that is not
// `other`); null when none came within the time.
HWND WaitForDialog(const std::wstring& caption, HWND other = nullptr,
                   std::chrono::milliseconds patience = std::chrono::seconds(20));

// The texts of a dialog's static controls, each followed by a line break.
std::wstring StaticTexts(HWND dialog);

// Plays the user's part in a modal dialog from a second thread while the test's own thread
// sits in the dialog's message loop. Joined at the end of the scope.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void()> script) : thread_(std::move(script)) {}
  ~DialogDriver() { thread_.join(); }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

 private:
  std::thread thread_;
};

// Closes a message box or dialog as its OK / Cancel button would.
void PressButton(HWND dialog, int id);

// Types `text` into the file name box of an Open dialog.
void SetFileNameText(HWND dialog, const std::wstring& text);

}  // namespace sumvane::testing
