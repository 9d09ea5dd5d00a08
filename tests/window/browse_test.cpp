/*
 * Runs the Browse button and widgets::OpenDialog against a real Open dialog. The click or Execute
 * blocks the test's thread in the modal dialog, while a DialogDriver thread waits for the caption,
 * types names and presses a button. The driver's scope ends before the results are checked, so its
 * script has finished by then.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "widgets/open_dialog.h"
#include "window/dialog_driver.h"
#include "window/window_fixture.h"

namespace sumvane::testing {
namespace {

// The dialog starts in the current folder; each test starts in a folder of its own files.
class BrowseTest : public WindowTest {
 protected:
  BrowseTest() : previous_(std::filesystem::current_path()) {
    folder_.Write(u"b", "bee");
    folder_.Write(u"a", "a");
    folder_.Write(u"c", "not picked");
    std::filesystem::current_path(folder_.Root());
  }
  // Runs before the members are destroyed, so the process has left the folder by the time folder_
  // goes; Windows does not remove a directory that is a process's current one.
  ~BrowseTest() override { std::filesystem::current_path(previous_); }

  TempFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(BrowseTest, FilesPickedTogetherGetOneBlockEachSorted) {
  SetText(u"kept\r\n");
  {
    const DialogDriver user([] {
      const HWND dialog = WaitForDialog(L"Open");
      if (!dialog) return;
      // Typed with b first, so that the blocks and the pending list coming out with a first show
      // the sorting.
      SetFileNameText(dialog, L"\"b\" \"a\"");
      PressButton(dialog, IDOK);
    });
    Click(Form().btn_Browse);
  }
  EXPECT_EQ(Text(), u"kept\r\n" + ExpectedBlock(u"a", "a") + ExpectedBlock(u"b", "bee"));
  ASSERT_NE(Form().PendingFiles(), nullptr);
  ASSERT_EQ(Form().PendingFiles()->Count(), 2u);
  EXPECT_EQ((*Form().PendingFiles())[0], folder_.PathOf(u"a"));
}

TEST_F(BrowseTest, CancelAppendsNothingAndLeavesTheListEmpty) {
  // Gives the area a block before the dialog opens, so the comparison below has text to lose.
  Drop({folder_.PathOf(u"c")});
  const std::u16string before = Text();
  {
    const DialogDriver user([] {
      if (const HWND dialog = WaitForDialog(L"Open")) PressButton(dialog, IDCANCEL);
    });
    Click(Form().btn_Browse);
  }
  EXPECT_EQ(Text(), before);
  ASSERT_NE(Form().PendingFiles(), nullptr);
  EXPECT_EQ(Form().PendingFiles()->Count(), 0u);
}

// A choice longer than the buffer first offered comes back whole: never cut, never a cancel.
TEST_F(BrowseTest, AChoiceLongerThanTheFirstBufferComesBackWhole) {
  // Room for the folder's path and three characters more, while three one-letter names with a
  // separator each need at least six.
  widgets::OpenDialog dialog(Form().Handle(), folder_.Root().wstring().size() + 3);
  dialog.Options = {widgets::OpenOption::AllowMultiSelect, widgets::OpenOption::FileMustExist};
  dialog.Filter = L"All files|*.*";
  dialog.InitialDir = folder_.Root().wstring();
  bool picked = false;
  {
    const DialogDriver user([] {
      const HWND open = WaitForDialog(L"Open");
      if (!open) return;
      SetFileNameText(open, L"\"a\" \"b\" \"c\"");
      PressButton(open, IDOK);
    });
    picked = dialog.Execute();
  }
  ASSERT_TRUE(picked);
  EXPECT_EQ(dialog.Files(),
            (std::vector<Path>{folder_.PathOf(u"a"), folder_.PathOf(u"b"), folder_.PathOf(u"c")}));
}

}  // namespace
}  // namespace sumvane::testing
