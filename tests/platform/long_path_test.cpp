#include "platform/win32/long_path.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace sumvane {
namespace {

// Sets the process's current folder for one scope.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::wstring& folder) : previous_(std::filesystem::current_path()) {
    set_ = SetCurrentDirectoryW(folder.c_str()) != 0;
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;
  bool IsSet() const { return set_; }

 private:
  std::filesystem::path previous_;
  bool set_ = false;
};

std::wstring Opened(const std::wstring& delivered) {
  return Win32PathArgument(Path(delivered.begin(), delivered.end())).c_str();
}

// `head` and a run of 'n' that make it `length` characters long.
std::wstring OfLength(const std::wstring& head, std::size_t length) {
  return head + std::wstring(length - head.size(), L'n');
}

// Below MAX_PATH (260 with the terminating null) the path goes as delivered; from there on in its
// extended-length form, made from the full path.
TEST(Win32PathArgument, FormsOpenedForDeliveredPaths) {
  const std::wstring drive259 = OfLength(L"C:\\data\\", 259);
  const std::wstring drive260 = OfLength(L"C:\\data\\", 260);
  const std::wstring unc259 = OfLength(L"\\\\server\\share\\", 259);
  const std::wstring unc260 = OfLength(L"\\\\server\\share\\", 260);
  const std::wstring long300 = OfLength(L"C:\\data\\", 300);
  const std::wstring longUnc300 = OfLength(L"\\\\server\\share\\dir\\", 300);
  const struct {
    std::wstring delivered;
    std::wstring opened;
  } cases[] = {
      {L"C:\\data\\a.txt", L"C:\\data\\a.txt"},
      {drive259, drive259},
      {drive260, L"\\\\?\\" + drive260},
      {long300, L"\\\\?\\" + long300},
      {L"C:\\data\\sub\\..\\" + long300.substr(8), L"\\\\?\\" + long300},
      {L"C:\\data\\sub\\..\\" + drive259.substr(8), L"\\\\?\\" + drive259},
      {L"C:/data/" + long300.substr(8), L"\\\\?\\" + long300},
      {L"\\\\server\\share\\a.txt", L"\\\\server\\share\\a.txt"},
      {unc259, unc259},
      {unc260, L"\\\\?\\UNC\\" + unc260.substr(2)},
      {longUnc300, L"\\\\?\\UNC\\" + longUnc300.substr(2)},
      {L"\\\\?\\C:\\data\\a.txt", L"\\\\?\\C:\\data\\a.txt"},
      {L"\\\\?\\C:\\data\\..\\a.txt", L"\\\\?\\C:\\data\\..\\a.txt"},
      {L"\\\\?\\" + long300, L"\\\\?\\" + long300},
      {L"\\\\?\\UNC\\" + longUnc300.substr(2), L"\\\\?\\UNC\\" + longUnc300.substr(2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Opened(c.delivered), c.opened) << c.delivered.size() << " characters";
  }
}

// A relative path is the system's to complete while its full path stays below MAX_PATH; past it,
// it opens by its full path in extended-length form.
TEST(Win32PathArgument, RelativePathsFromTheCurrentFolder) {
  testing::TempFolder folder;
  std::wstring deep = folder.Root().wstring();
  while (deep.size() < 230) {
    deep += L"\\" + std::wstring(20, L'd');
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr)) << GetLastError();
  }
  const std::wstring shallow = folder.Root().wstring();
  const std::wstring longName = OfLength(L"x", 270);
  {
    const CurrentFolder current(shallow);
    ASSERT_TRUE(current.IsSet());
    EXPECT_EQ(Opened(L"a.txt"), L"a.txt");
    EXPECT_EQ(Opened(L"sub\\..\\a.txt"), L"sub\\..\\a.txt");
    EXPECT_EQ(Opened(longName), L"\\\\?\\" + shallow + L"\\" + longName);
  }
  const CurrentFolder current(deep);
  ASSERT_TRUE(current.IsSet()) << GetLastError();
  const std::wstring name = OfLength(L"a", 40);
  ASSERT_GE(deep.size() + 1 + name.size(), 260u);
  EXPECT_EQ(Opened(name), L"\\\\?\\" + deep + L"\\" + name)
      << "short in itself, too long once completed";
}

}  // namespace
}  // namespace sumvane
