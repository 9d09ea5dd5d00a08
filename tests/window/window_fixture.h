#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"
#include "ui/sumvane.h"
#include "ui/unreadable_files_notifier.h"
#include "widgets/application.h"

namespace sumvane::testing {

// Keeps every warning instead of showing a box.
class RecordingNotifier final : public UnreadableFilesNotifier {
 public:
  void Notify(HWND, const std::vector<Path>& files) override { warnings.push_back(files); }
  std::vector<std::vector<Path>> warnings;
};

// The main window as the program makes it, shown, in this thread.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  TSumvanefrm& Form() { return *form_; }
  widgets::Application& App() { return *application_; }
  std::u16string Text() const { return form_->m_Container.Text(); }
  void SetText(std::u16string_view text);
  // Sends WM_DROPFILES with a drop handle naming `paths`, as the shell would.
  void Drop(const std::vector<Path>& paths);
  void Click(widgets::Button& button);

  RecordingNotifier notifier_;

 private:
  std::unique_ptr<widgets::Application> application_;
  TSumvanefrm* form_ = nullptr;
};

// The three lines of one file's block, the checksum from zlib.
std::u16string ExpectedBlock(std::u16string_view name, std::string_view content);

// The clipboard's CF_UNICODETEXT, up to its terminating null.
std::u16string ClipboardUnicodeText();
void PutOnClipboard(std::u16string_view text);

}  // namespace sumvane::testing
