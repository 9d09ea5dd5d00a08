/*
 * Checks how a run reports a file it cannot open. The fixture keeps one of two files open without
 * sharing, so reading it fails while the other succeeds. One case looks at the warnings a
 * recording notifier collected; the other shows the real message box and answers it through a
 * dialog driver.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"
#include "ui/unreadable_files_notifier.h"
#include "ui/window/dialog_driver.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

// A file another program holds without read sharing: its block shows 0, and one warning names it.
class UnreadableFileTest : public WindowTest {
 protected:
  UnreadableFileTest() {
    readable_ = folder_.Write(u"readable.txt", "abc");
    locked_ = folder_.Write(u"locked.txt", "secret");
    // Share mode 0 makes any other open for reading fail while this handle lives, even one from
    // this same process.
    holder_ = CreateFileW(WideCString(locked_), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // This body runs before the members are destroyed, so the file is released before folder_ goes.
  ~UnreadableFileTest() override { CloseHandle(holder_); }

  TempFolder folder_;
  Path readable_;
  Path locked_;
  HANDLE holder_;
};

TEST_F(UnreadableFileTest, OneWarningNamesTheFilesAndTheBlocksStayAsTheyAre) {
  ASSERT_NE(holder_, INVALID_HANDLE_VALUE);
  Drop({readable_, locked_});
  // The block of locked.txt comes first although it was dropped second.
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
    // The driver must exist before Notify, because the box holds this thread until it is answered.
    const DialogDriver user([&shown] {
      if (const HWND box = WaitForDialog(L"Sumvane")) {
        shown = StaticTexts(box);
        PressButton(box, IDOK);
      }
    });
    MessageBoxNotifier().Notify(Form().Handle(), {locked_, readable_});
  }
  EXPECT_NE(shown.find(WideCString(locked_)), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"not their checksum"), std::wstring::npos) << shown;
}

}  // namespace
}  // namespace sumvane::testing
