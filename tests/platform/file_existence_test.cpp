/*
 * Tests the decision whether a path names an existing file apart from the system calls it rests
 * on. The first test feeds IsExistingFile scripted answers through a fake and checks both the
 * verdict and how many opens and searches it took. The second runs the real implementation of the
 * same interface on entries in a temporary folder, to show that the scripted attributes and error
 * codes are ones the system really gives.
 */
#include "platform/win32/file_existence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace sumvane {
namespace {

// Answers the existence test's calls as a file system would in one case, and counts them.
class FakeExistenceCalls final : public FileExistenceCalls {
 public:
  // By default the attribute query fails without an error code; the table test overwrites all four
  // answers before the call.
  DWORD attributes = INVALID_FILE_ATTRIBUTES;
  DWORD attributesError = ERROR_SUCCESS;
  DWORD openError = ERROR_SUCCESS;
  std::optional<DWORD> searchFinds;
  // Mutable because the interface's methods are const, yet the fake has to count the calls.
  mutable int opens = 0;
  mutable int searches = 0;

  DWORD Attributes(const wchar_t*, DWORD& error) const override {
    // Written on success as well, so a row with valid attributes carries 0 here.
    error = attributesError;
    return attributes;
  }
  DWORD OpenForReadingError(const wchar_t*) const override {
    ++opens;
    return openError;
  }
  std::optional<DWORD> SearchAttributes(const wchar_t*) const override {
    ++searches;
    return searchFinds;
  }
};

constexpr DWORD File = FILE_ATTRIBUTE_ARCHIVE;
constexpr DWORD Folder = FILE_ATTRIBUTE_DIRECTORY;
constexpr DWORD Link = FILE_ATTRIBUTE_REPARSE_POINT;
// This value has all bits set, the folder and link bits included, so it must be compared as a
// whole before any single bit is tested.
constexpr DWORD Unreadable = INVALID_FILE_ATTRIBUTES;

// Each branch of the test, with the calls it must not make answered so as to mislead: an open
// that would fail where no open belongs, a search that would find a file where none belongs.
TEST(IsExistingFile, EveryBranchOfTheExistenceTest) {
  // For a link held by another program, the attributes carry the link bit, the one open reports a
  // sharing violation, and the verdict is still true with no search: the target was reached. For a
  // locked file, the attribute query itself fails with that error, so one search decides and no
  // open is made.
  const struct {
    const char* what;
    DWORD attributes;
    DWORD attributesError;
    DWORD openError;
    std::optional<DWORD> searchFinds;
    bool exists;
    int opens;
    int searches;
  } cases[] = {
      {"a file", File, 0, ERROR_ACCESS_DENIED, File, true, 0, 0},
      {"a folder", Folder, 0, 0, File, false, 0, 0},
      {"a link to a file", File | Link, 0, 0, std::nullopt, true, 1, 0},
      {"a link to a folder", Folder | Link, 0, 0, File, false, 0, 0},
      {"a link to nothing", File | Link, 0, ERROR_FILE_NOT_FOUND, File, false, 1, 0},
      {"a link that may not be read", File | Link, 0, ERROR_ACCESS_DENIED, File, false, 1, 0},
      {"a link to a file another holds", File | Link, 0, ERROR_SHARING_VIOLATION, std::nullopt,
       true, 1, 0},
      {"nothing there", Unreadable, ERROR_FILE_NOT_FOUND, 0, File, false, 0, 0},
      {"no such folder", Unreadable, ERROR_PATH_NOT_FOUND, 0, File, false, 0, 0},
      {"an invalid name", Unreadable, ERROR_INVALID_NAME, 0, File, false, 0, 0},
      {"a locked file the search finds", Unreadable, ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED,
       File, true, 0, 1},
      {"a locked folder the search finds", Unreadable, ERROR_ACCESS_DENIED, 0, Folder, false, 0, 1},
      {"a locked entry the search misses", Unreadable, ERROR_ACCESS_DENIED, 0, std::nullopt, false,
       0, 1},
  };
  for (const auto& c : cases) {
    // A fresh fake for each row starts both counters at zero.
    FakeExistenceCalls calls;
    calls.attributes = c.attributes;
    calls.attributesError = c.attributesError;
    calls.openError = c.openError;
    calls.searchFinds = c.searchFinds;
    // The fake ignores the path, so this one need not exist.
    EXPECT_EQ(IsExistingFile(calls, L"C:\\d\\x"), c.exists) << c.what;
    EXPECT_EQ(calls.opens, c.opens) << c.what;
    EXPECT_EQ(calls.searches, c.searches) << c.what;
  }
}

// What the fake stands for, from the real calls on real entries.
TEST(Win32FileExistenceCalls, AnswerForRealEntries) {
  testing::TempFolder folder;
  const Win32FileExistenceCalls calls;
  std::filesystem::create_directory(folder.Root() / "sub");
  const std::wstring file = folder.Root().wstring() + L"\\file.txt";
  const std::wstring sub = folder.Root().wstring() + L"\\sub";
  const std::wstring missing = folder.Root().wstring() + L"\\missing.txt";
  folder.Write(u"file.txt", "x");

  // Starts nonzero so that the check for ERROR_SUCCESS, which is 0, proves that the call wrote it.
  DWORD error = 1;
  // Also fails if the query fails, since the invalid value contains both bits.
  EXPECT_EQ(calls.Attributes(file.c_str(), error) & (Folder | Link), 0u);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(calls.Attributes(missing.c_str(), error), Unreadable);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Here the missing entry stands in the middle of the path, which gives a different error from a
  // missing last part.
  EXPECT_EQ(calls.Attributes((missing + L"\\deeper").c_str(), error), Unreadable);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // A question mark is a wildcard and not allowed in a Windows file name.
  EXPECT_EQ(calls.Attributes((sub + L"\\a?b").c_str(), error), Unreadable);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_NAME));

  EXPECT_EQ(calls.OpenForReadingError(file.c_str()), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(calls.OpenForReadingError(missing.c_str()), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  {
    // Sharing mode 0 refuses other opens for as long as this handle lives, which produces the
    // sharing violation even within one process.
    const HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(calls.OpenForReadingError(file.c_str()), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(holder);
  }

  // Asserted, not just expected, because the next line dereferences the optional and an empty one
  // would be undefined behavior.
  ASSERT_TRUE(calls.SearchAttributes(file.c_str()).has_value());
  EXPECT_EQ(*calls.SearchAttributes(file.c_str()) & Folder, 0u);
  ASSERT_TRUE(calls.SearchAttributes(sub.c_str()).has_value());
  EXPECT_NE(*calls.SearchAttributes(sub.c_str()) & Folder, 0u);
  EXPECT_FALSE(calls.SearchAttributes(missing.c_str()).has_value());
}

}  // namespace
}  // namespace sumvane
