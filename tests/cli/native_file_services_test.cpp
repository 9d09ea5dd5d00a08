#include "cli/native_file_services.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace sumvane {
namespace {

// Any bytes come back as they are; a file that is not there is told from one that cannot be
// read, as a caller that makes a missing file anew must.
TEST(NativeFileServices, ReadsAWholeFileAndTellsAMissingOneFromAnUnreadableOne) {
  testing::TempFolder folder;
  const std::string bytes(
      "\xEF\xBB\xBF"
      "a\r\nb\0c\xFF\n",
      11);
  const Path file = folder.Write(u"data.txt", bytes);
  folder.Write(u"sub/inner.txt", "x");
  NativeFileServices disk(SystemFolderView::Shell);
  const struct {
    Path path;
    FileBytes::Outcome outcome;
    std::string bytes;
  } cases[] = {
      {file, FileBytes::Outcome::Read, bytes},
      {folder.PathOf(u"gone.txt"), FileBytes::Outcome::Missing, ""},
      {folder.PathOf(u"gone/data.txt"), FileBytes::Outcome::Missing, ""},
      {folder.PathOf(u"sub"), FileBytes::Outcome::Failed, ""},
  };
  for (const auto& c : cases) {
    const FileBytes read = disk.ReadWholeFile(c.path);
    EXPECT_EQ(read.outcome, c.outcome) << std::filesystem::path(c.path);
    EXPECT_EQ(read.bytes, c.bytes) << std::filesystem::path(c.path);
  }
}

// Sets the last write of `file` to `second` seconds and `tenths` tenths of one after 1970 began,
// in the precision the system's stamps keep. False when the system would not.
bool SetLastWrite(const std::filesystem::path& file, std::int64_t second, int tenths) {
#ifdef _WIN32
  const HANDLE open = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (open == INVALID_HANDLE_VALUE) return false;
  constexpr std::uint64_t From1601To1970 = 11'644'473'600;
  const auto ticks = (static_cast<std::uint64_t>(second) + From1601To1970) * 10'000'000 +
                     static_cast<std::uint64_t>(tenths) * 1'000'000;
  const FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  const bool set = SetFileTime(open, nullptr, nullptr, &written);
  CloseHandle(open);
  return set;
#else
  const timespec times[2] = {{second, tenths * 100'000'000L}, {second, tenths * 100'000'000L}};
  return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
#endif
}

// Another program's edit that keeps the size, made in the same second as the update's read: the
// stamps differ in the part of a second only, and the update must still see them differ and
// leave the edit in place.
TEST(NativeFileServices, AnEditOfTheSameSizeInTheSameSecondIsNotOverwritten) {
  testing::TempFolder folder;
  const Path data = folder.Write(u"data.txt", "; shipped\n");
  const std::filesystem::path file(data);
  constexpr std::int64_t Second = 1'700'000'000;
  for (const int editedAt : {1, 9}) {
    SCOPED_TRACE(editedAt);
    folder.Write(u"data.txt", "; shipped\n");
    ASSERT_TRUE(SetLastWrite(file, Second, 5));
    NativeFileServices disk(SystemFolderView::Shell);
    const HeldBytes held = disk.HoldForUpdate(data);
    ASSERT_NE(held.hold, nullptr);
    ASSERT_EQ(held.read.bytes, "; shipped\n");
    {
      std::fstream edit(file, std::ios::in | std::ios::out | std::ios::binary);
      edit << "; edited!\n";
    }
    ASSERT_TRUE(SetLastWrite(file, Second, editedAt));
    const Replacement replacement = held.hold->Replace();
    ASSERT_NE(replacement.file, nullptr);
    EXPECT_TRUE(replacement.file->Write("; updated\n[new.dll]\n1=2\n"));
    EXPECT_EQ(replacement.file->Commit(), ReplaceOutcome::Changed);
    EXPECT_EQ(testing::ReadWholeFile(file), "; edited!\n");
  }
}

// The old content stays until Commit, and a replacement given up leaves nothing beside it.
TEST(NativeFileServices, AReplacementTakesTheFilesPlaceOnlyOnCommit) {
  testing::TempFolder folder;
  const Path file = folder.Write(u"data.txt", "old");
  NativeFileServices disk(SystemFolderView::Shell);
  {
    const auto givenUp = disk.Replace(file).file;
    ASSERT_NE(givenUp, nullptr);
    EXPECT_TRUE(givenUp->Write("never"));
  }
  EXPECT_EQ(testing::ReadWholeFile(std::filesystem::path(file)), "old");
  const auto replacement = disk.Replace(file).file;
  ASSERT_NE(replacement, nullptr);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(replacement->TemporaryPath())));
  EXPECT_TRUE(replacement->Write(std::string("new\0bytes", 9)));
  EXPECT_EQ(testing::ReadWholeFile(std::filesystem::path(file)), "old");
  EXPECT_EQ(replacement->Commit(), ReplaceOutcome::Done);
  EXPECT_EQ(testing::ReadWholeFile(std::filesystem::path(file)), std::string("new\0bytes", 9));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(disk.Replace(folder.PathOf(u"gone/data.txt")).outcome, ReplaceOutcome::Failed);
}

}  // namespace
}  // namespace sumvane
