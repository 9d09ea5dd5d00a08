/*
 * Checks how the window behaves when something outside it fails: a clipboard held open elsewhere,
 * and a file that cannot be read. Each obstacle is an object whose lifetime bounds the failure, a
 * ClipboardHolder in a scope or an exclusive file handle in the fixture. Boxes are read and closed
 * by a DialogDriver thread, while the fixture's recording notifier stands in where only the list
 * of files matters.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "support/temp_folder.h"
#include "ui/unreadable_files_notifier.h"
#include "window/dialog_driver.h"
#include "window/window_fixture.h"

namespace sumvane::testing {
namespace {

// Another program's window holding the clipboard open, from a thread of its own.
class ClipboardHolder {
 public:
  // Returns only once Hold has tried to open the clipboard, so the test cannot click before that.
  ClipboardHolder() : thread_([this] { Hold(); }) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return holding_; });
  }
  ~ClipboardHolder() {
    {
      const std::lock_guard lock(mutex_);
      release_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

 private:
  void Hold() {
    // The clipboard is opened for a window and must be closed by the thread that opened it, so
    // Hold does both and waits in between.
    const HWND window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, nullptr, nullptr);
    const bool opened = OpenClipboard(window);
    {
      const std::lock_guard lock(mutex_);
      // Set even when OpenClipboard failed; otherwise the constructor would wait forever.
      holding_ = true;
    }
    changed_.notify_all();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return release_; });
    if (opened) CloseClipboard();
    DestroyWindow(window);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  bool release_ = false;
  // Declared last, so that the mutex, the condition and both flags exist before the thread starts
  // to use them.
  std::thread thread_;
};

using FailureTest = WindowTest;

TEST_F(FailureTest, AnErrorInAHandlerIsShownCaptionedWithTheTitleAndTheWindowGoesOn) {
  SetText(u"  report  ");
  std::wstring shown;
  {
    // Declared before the driver and so destroyed after it: the clipboard stays held until the
    // script has ended.
    const ClipboardHolder otherProgram;
    const DialogDriver user([&shown] {
      if (const HWND box = WaitForDialog(L"Sumvane")) {
        shown = StaticTexts(box);
        PressButton(box, IDOK);
      }
    });
    Click(Form().btn_CopyToClipbrd);
  }
  EXPECT_NE(shown.find(L"Cannot open clipboard"), std::wstring::npos) << shown;
  EXPECT_TRUE(IsWindow(Form().Handle()));
  EXPECT_EQ(Text(), u"  report  ");

  // The holder is gone by now, so the same click succeeds and copies the text without its outer
  // spaces.
  Click(Form().btn_CopyToClipbrd);
  EXPECT_EQ(ClipboardUnicodeText(), u"report") << "the window still works";
}

// A file another program holds without read sharing: its block shows 0, and one warning names it.
class UnreadableFileTest : public WindowTest {
 protected:
  UnreadableFileTest() {
    readable_ = folder_.Write(u"readable.txt", "abc");
    locked_ = folder_.Write(u"locked.txt", "secret");
    // Share mode 0 makes every other attempt to open the file fail while this handle is open, even
    // from this same process.
    holder_ = CreateFileW(reinterpret_cast<const wchar_t*>(locked_.c_str()), GENERIC_READ, 0,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~UnreadableFileTest() override { CloseHandle(holder_); }

  TempFolder folder_;
  Path readable_;
  Path locked_;
  HANDLE holder_;
};

TEST_F(UnreadableFileTest, OneWarningNamesTheFilesAndTheBlocksStayAsTheyAre) {
  ASSERT_NE(holder_, INVALID_HANDLE_VALUE);
  Drop({readable_, locked_});
  // locked.txt was dropped second, yet its block comes first.
  EXPECT_EQ(Text(),
            u"[locked.txt]\r\n0={LOCALVERSION?}\r\n\r\n" + ExpectedBlock(u"readable.txt", "abc"));
  ASSERT_EQ(notifier_.warnings.size(), 1u);
  EXPECT_EQ(notifier_.warnings[0], std::vector<Path>{locked_});

  Drop({readable_});
  EXPECT_EQ(notifier_.warnings.size(), 1u) << "a run where every file was read warns of nothing";
}

TEST_F(UnreadableFileTest, TheWarningBoxIsCaptionedSumvaneAndNamesTheFile) {
  ASSERT_NE(holder_, INVALID_HANDLE_VALUE);
  std::wstring shown;
  {
    const DialogDriver user([&shown] {
      if (const HWND box = WaitForDialog(L"Sumvane")) {
        shown = StaticTexts(box);
        PressButton(box, IDOK);
      }
    });
    // Calls the real notifier directly, as the fixture's own would only record the list.
    MessageBoxNotifier().Notify(Form().Handle(), {locked_, readable_});
  }
  EXPECT_NE(shown.find(reinterpret_cast<const wchar_t*>(locked_.c_str())), std::wstring::npos)
      << shown;
  EXPECT_NE(shown.find(L"not their checksum"), std::wstring::npos) << shown;
}

TEST(UnreadableFilesMessage, NamesTheFirstTwentyAndCountsTheRest) {
  std::vector<Path> files;
  // Makes C:\fA to C:\fY. The twentieth is T, the last one named; U is the first left out, and 25
  // - 20 gives the 5 in the closing line.
  for (int i = 0; i < 25; ++i) files.push_back(u"C:\\f" + Path(1, static_cast<char16_t>(u'A' + i)));
  const std::u16string text = UnreadableFilesMessage(files);
  EXPECT_NE(text.find(u"\r\nC:\\fT"), std::u16string::npos);
  EXPECT_EQ(text.find(u"C:\\fU"), std::u16string::npos);
  EXPECT_NE(text.find(u"... and 5 more."), std::u16string::npos);
}

}  // namespace
}  // namespace sumvane::testing
