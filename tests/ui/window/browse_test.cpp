#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/utf.h"
#include "support/temp_folder.h"
#include "ui/window/dialog_driver.h"
#include "ui/window/window_fixture.h"
#include "widgets/open_dialog.h"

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
  ~BrowseTest() override { std::filesystem::current_path(previous_); }

  TempFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(BrowseTest, FilesPickedTogetherGetOneBlockEachSorted) {
  SetText(u"kept\r\n");
  {
    const DialogDriver user([] {
      if (const HWND dialog = WaitForDialog(L"Open")) ConfirmNames(dialog, L"\"b\" \"a\"");
    });
    Click(Form().btn_Browse);
  }
  EXPECT_EQ(Text(), u"kept\r\n" + ExpectedBlock(u"a", "a") + ExpectedBlock(u"b", "bee"));
  ASSERT_NE(Form().PendingFiles(), nullptr);
  ASSERT_EQ(Form().PendingFiles()->size(), 2u);
  EXPECT_EQ((*Form().PendingFiles())[0], folder_.PathOf(u"a"));
}

// A file in a drive's root, removed again at the end.
class RootFile {
 public:
  explicit RootFile(std::string_view content) {
    std::random_device entropy;
    name_ = u"sumvane-test-" + Utf8ToUtf16(std::to_string(entropy())) + u".txt";
    std::ofstream(File(), std::ios::binary) << content;
  }
  ~RootFile() {
    std::error_code ignored;
    std::filesystem::remove(File(), ignored);
  }
  RootFile(const RootFile&) = delete;
  RootFile& operator=(const RootFile&) = delete;
  std::filesystem::path File() const { return std::filesystem::path(u"C:\\" + name_); }

 private:
  std::u16string name_;
};

// The older Open dialog left the process in the folder of the files chosen, and the window
// opens the dialog in the current folder: each Browse starts where the last choice was made.
// The second dialog finds the file by its bare name only when it opens in that folder. A drive's
// root keeps its separator: "C:" alone would name the drive's current folder.
TEST_F(BrowseTest, TheNextBrowseOpensInTheFolderOfTheLastChoice) {
  const RootFile inRoot("root");
  const struct {
    std::filesystem::path file;
    std::filesystem::path folder;
    std::string content;
  } cases[] = {
      {std::filesystem::path(folder_.Write(u"inner\\d", "dee")), folder_.Root() / "inner", "dee"},
      {inRoot.File(), "C:\\", "root"},
  };
  std::u16string expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::filesystem::current_path(folder_.Root());
    bool tookFull = false;
    {
      const DialogDriver user([&] {
        if (const HWND dialog = WaitForDialog(L"Open"))
          tookFull = ConfirmNames(dialog, L"\"" + c.file.wstring() + L"\"");
      });
      Click(Form().btn_Browse);
    }
    ASSERT_TRUE(tookFull);
    EXPECT_EQ(std::filesystem::current_path(), c.folder);
    bool tookBare = false;
    {
      const DialogDriver user([&] {
        if (const HWND dialog = WaitForDialog(L"Open"))
          tookBare = ConfirmNames(dialog, L"\"" + c.file.filename().wstring() + L"\"");
      });
      Click(Form().btn_Browse);
    }
    EXPECT_TRUE(tookBare) << "the second dialog opened in the first choice's folder";
    const std::u16string block = ExpectedBlock(c.file.filename().u16string(), c.content);
    expected += block + block;
    EXPECT_EQ(Text(), expected);
  }
}

// The common item dialog, not the older Explorer-style one: it has the navigation pane users know
// from the system's own programs. Its one file type is "All files", and its list of files lets
// the user pick several.
TEST_F(BrowseTest, TheDialogIsTheSystemsCurrentOneWithItsOptions) {
  bool navigationPane = false;
  std::wstring fileType;
  LONG_PTR listStyle = LVS_SINGLESEL;
  {
    const DialogDriver user([&] {
      const HWND dialog = WaitForDialog(L"Open");
      if (!dialog) return;
      navigationPane = ControlOfClass(dialog, L"NamespaceTreeControl") != nullptr;
      fileType = ControlText(dialog, cmb1);
      if (const HWND list = ControlOfClass(dialog, WC_LISTVIEWW))
        listStyle = GetWindowLongPtrW(list, GWL_STYLE);
      PressButton(dialog, IDCANCEL);
    });
    Click(Form().btn_Browse);
  }
  EXPECT_TRUE(navigationPane);
  EXPECT_EQ(fileType, L"All files");
  EXPECT_EQ(listStyle & LVS_SINGLESEL, 0) << "the list lets only one file be picked";
}

TEST_F(BrowseTest, CancelAppendsNothingAndLeavesTheListEmpty) {
  Drop({folder_.PathOf(u"c")});
  const std::u16string before = Text();
  {
    const DialogDriver user([] {
      if (const HWND dialog = WaitForDialog(L"Open")) PressButton(dialog, IDCANCEL);
    });
    Click(Form().btn_Browse);
  }
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(std::filesystem::current_path(), folder_.Root()) << "the current folder stays";
  ASSERT_NE(Form().PendingFiles(), nullptr);
  EXPECT_EQ(Form().PendingFiles()->size(), 0u);
}

// The dialog itself refuses a name that names nothing and stays open; a folder that is gone is
// no failure, the dialog opens where the system chooses.
TEST_F(BrowseTest, TheDialogRefusesMissingNamesAndOpensWithoutItsFolder) {
  widgets::OpenDialog dialog(Form().Handle());
  dialog.Options = {widgets::OpenOption::AllowMultiSelect, widgets::OpenOption::FileMustExist};
  dialog.Filter = L"All files|*.*";
  dialog.InitialDir = folder_.Root().wstring() + L"\\gone";
  bool refused = false;
  bool picked = true;
  {
    const DialogDriver user([&refused] {
      const HWND open = WaitForDialog(L"Open");
      refused = open && !ConfirmNames(open, L"\"" + std::filesystem::current_path().wstring() +
                                                L"\\missing\"");
    });
    picked = dialog.Execute();
  }
  EXPECT_TRUE(refused);
  EXPECT_FALSE(picked);
  EXPECT_TRUE(dialog.TakeFiles().empty());
}

// Any number of files comes back whole, however long their names: here more characters than the
// 32,768 that the older dialog's result buffer held unless it was grown while the user picked.
TEST_F(BrowseTest, AChoiceOfManyLongNamesComesBackWhole) {
  std::vector<Path> expected;
  std::wstring typed;
  std::size_t characters = 0;
  for (int i = 0; i < 160; ++i) {
    const std::string number = std::to_string(1000 + i);
    const std::u16string name = std::u16string(number.begin(), number.end()) + Path(196, u'n');
    expected.push_back(folder_.Write(name, number));
    characters += expected.back().size() + 1;
    typed += L"\"" + std::wstring(name.begin(), name.end()) + L"\" ";
  }
  ASSERT_GT(characters, 32768u);
  widgets::OpenDialog dialog(Form().Handle());
  dialog.Options = {widgets::OpenOption::AllowMultiSelect, widgets::OpenOption::FileMustExist};
  dialog.Filter = L"All files|*.*";
  dialog.InitialDir = folder_.Root().wstring();
  bool picked = false;
  {
    const DialogDriver user([&typed] {
      if (const HWND open = WaitForDialog(L"Open")) ConfirmNames(open, typed);
    });
    picked = dialog.Execute();
  }
  ASSERT_TRUE(picked);
  EXPECT_EQ(dialog.TakeFiles(), expected);
  EXPECT_TRUE(dialog.TakeFiles().empty()) << "handed over, not copied";
}

}  // namespace
}  // namespace sumvane::testing
