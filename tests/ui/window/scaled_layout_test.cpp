#include <windows.h>

#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "support/temp_folder.h"
#include "ui/window/measured_layout.h"

namespace sumvane::testing {
namespace {

// Wine reads the DPI from HKCU\Control Panel\Desktop\LogPixels once, when a process starts: a
// value set later changes nothing for that process. So each DPI gets a process of its own, the
// layout probe, started after the value was set. The value holds for every program of the Wine
// prefix; this test runs in a prefix of its own (see tests/CMakeLists.txt).
class LogPixels {
 public:
  LogPixels() {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof previous_;
    hadValue_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&previous_), &size) == ERROR_SUCCESS;
  }
  ~LogPixels() {
    if (!key_) return;
    if (hadValue_) {
      Set(static_cast<int>(previous_));
    } else {
      RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
  }
  LogPixels(const LogPixels&) = delete;
  LogPixels& operator=(const LogPixels&) = delete;

  bool Set(int dpi) {
    const DWORD value = static_cast<DWORD>(dpi);
    return key_ &&
           RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
  }

 private:
  HKEY key_ = nullptr;
  DWORD previous_ = 0;
  bool hadValue_ = false;
};

TEST(ScaledLayout, TheWindowIsLaidOutForTheDpiItOpensAt) {
  const TempFolder workingFolder;
  LogPixels logPixels;
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    ASSERT_TRUE(logPixels.Set(dpi));
    const ProgramResult probe =
        RunProgram(BesideThisProgram("window_layout_probe.exe"), {}, workingFolder.Root());
    ASSERT_EQ(probe.status, 0) << probe.err;
    EXPECT_EQ(FromText(probe.out), ExpectedLayoutAt(dpi));
  }
}

}  // namespace
}  // namespace sumvane::testing
