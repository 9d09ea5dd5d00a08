#include "cli/native_file_services.h"

#include <gtest/gtest.h>

#include <filesystem>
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
