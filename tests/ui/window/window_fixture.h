#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_file_system.h"
#include "platform/path.h"
#include "support/shell_drop.h"
#include "support/slow_file_system.h"
#include "ui/sumvane.h"
#include "ui/tick_clock.h"
#include "ui/unreadable_files_notifier.h"
#include "widgets/application.h"
#include "widgets/taskbar_progress.h"

namespace sumvane::testing {

// Keeps every warning instead of showing a box.
class RecordingNotifier final : public UnreadableFilesNotifier {
 public:
  void Notify(HWND, const std::vector<Path>& files) override { warnings.push_back(files); }
  std::vector<std::vector<Path>> warnings;
};

// Keeps every change of the taskbar button's progress bar: "show done/total" or "clear".
class RecordingTaskbar final : public widgets::TaskbarProgress {
 public:
  void Show(HWND, std::uint64_t done, std::uint64_t total) override {
    calls.push_back("show " + std::to_string(done) + "/" + std::to_string(total));
  }
  void Clear(HWND) override { calls.push_back("clear"); }
  std::vector<std::string> calls;
};

// The main window as the program makes it, shown, in this thread.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  // The window opened on a monitor whose DPI `monitorDpi` tells.
  explicit WindowTest(int (*monitorDpi)(HWND window));
  ~WindowTest() override;

  TSumvanefrm& Form() { return *form_; }
  widgets::Application& App() { return *application_; }
  std::u16string Text() const { return form_->m_Container.Text(); }
  void SetText(std::u16string_view text);
  // Sends WM_DROPFILES with a drop handle naming `paths`, as the shell would.
  void Drop(const std::vector<Path>& paths);
  void Click(widgets::Button& button);
  // Stops the clock that paces the window's runs: from now on it moves only by what the test
  // adds to runTime_, so that what a run shows follows the test's reads, not the machine's speed.
  void StopRunClock() { runTime_ = TickClock::now(); }
  // The clock the window's runs read: runTime_ once StopRunClock was called, before it the
  // system's.
  TickSource RunClock() {
    return [this] { return runTime_ ? *runTime_ : TickClock::now(); };
  }

  // The machine's files, through a seam that can slow them down and look into a run: for
  // dropped names; picked names are read as the program's Open dialog showed them.
  NativeFileSystem nativeFiles_{SystemFolderView::Shell};
  SlowFileSystem files_{nativeFiles_};
  NativeFileSystem pickedFiles_{SystemFolderView::Process};
  RecordingNotifier notifier_;
  RecordingTaskbar taskbar_;
  std::optional<TickClock::time_point> runTime_;

 private:
  std::unique_ptr<widgets::Application> application_;
  TSumvanefrm* form_ = nullptr;
};

// Posts one stroke of `key` (down and up) where the system sends keys: to the control with the
// thread's focus, as a system key while Alt is held (the keyboard state says); with no control
// holding the focus, to the active window, always as a system key.
// Works from any thread: where the calling thread has no active window, the foreground
// thread's keys are meant.
void PostKeyStroke(WPARAM key);

// The focus of `window`'s thread, as that thread sees it, asked from any thread.
HWND FocusOfThreadOf(HWND window);

// The three lines of one file's block, the checksum from zlib.
std::u16string ExpectedBlock(std::u16string_view name, std::string_view content);

// The clipboard's CF_UNICODETEXT, up to its terminating null.
std::u16string ClipboardUnicodeText();
void PutOnClipboard(std::u16string_view text);

}  // namespace sumvane::testing
