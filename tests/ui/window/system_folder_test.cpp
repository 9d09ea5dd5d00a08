#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "support/temp_folder.h"
#include "ui/window/dialog_driver.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

bool IsRedirected() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

std::wstring WindowsFolder() {
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetSystemWindowsDirectoryW(windows.data(), MAX_PATH));
  return windows;
}

Path AsPath(const std::wstring& name) {
  return Path(name.begin(), name.end());
}

// A file the test put where it does not belong, taken away however the test ends.
class PlacedFile {
 public:
  PlacedFile(std::filesystem::path path, const char* content) : path_(std::move(path)) {
    if (std::FILE* file = _wfopen(path_.c_str(), L"wb")) {
      std::fputs(content, file);
      std::fclose(file);
    }
  }
  ~PlacedFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  PlacedFile(const PlacedFile&) = delete;
  PlacedFile& operator=(const PlacedFile&) = delete;

 private:
  std::filesystem::path path_;
};

// A 32-bit program on 64-bit Windows is shown SysWOW64 under the name System32, and so is its
// Open dialog; the 64-bit shell that drops names on it means the system's own folder. A dropped
// name is read as the shell meant it, a picked one as the dialog showed it.
class SystemFolderTest : public WindowTest {
 protected:
  void SetUp() override {
    if (!IsRedirected()) GTEST_SKIP() << "only a 32-bit program on 64-bit Windows is redirected";
  }

  // Picks `file` in the Open dialog by typing its full path.
  bool Pick(const std::wstring& file) {
    bool taken = false;
    {
      const DialogDriver user([&] {
        if (const HWND dialog = WaitForDialog(L"Open"))
          taken = ConfirmNames(dialog, L"\"" + file + L"\"");
      });
      Click(Form().btn_Browse);
    }
    return taken;
  }

  const std::wstring windows_ = WindowsFolder();
  // System32 as the process sees it, and as every 64-bit program does.
  const std::wstring processSystem32_ = windows_ + L"\\SysWOW64\\";
  const std::wstring shellSystem32_ = windows_ + L"\\Sysnative\\";
};

TEST_F(SystemFolderTest, ADroppedNameIsTheShellsFileAPickedOneTheDialogs) {
  const std::wstring named = windows_ + L"\\System32\\kernel32.dll";
  const std::string shells = ReadWholeFile(shellSystem32_ + L"kernel32.dll");
  const std::string dialogs = ReadWholeFile(processSystem32_ + L"kernel32.dll");
  ASSERT_NE(shells, dialogs) << "the two folders hold different files of this name";
  Drop({AsPath(named)});
  ASSERT_TRUE(Pick(named));
  EXPECT_EQ(Text(),
            ExpectedBlock(u"kernel32.dll", shells) + ExpectedBlock(u"kernel32.dll", dialogs));
}

TEST_F(SystemFolderTest, AFileOnlyInSysWOW64PickedUnderSystem32GetsItsBlock) {
  const std::wstring name = L"sumvane-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  const PlacedFile only(processSystem32_ + name, "only in SysWOW64");
  ASSERT_TRUE(std::filesystem::exists(processSystem32_ + name));
  ASSERT_FALSE(std::filesystem::exists(shellSystem32_ + name));
  ASSERT_TRUE(Pick(windows_ + L"\\System32\\" + name));
  EXPECT_EQ(Text(), ExpectedBlock(AsPath(name), "only in SysWOW64"));
}

}  // namespace
}  // namespace sumvane::testing
