// Files that another process deletes or truncates while the report run is at them.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_checksum.h"
#include "core/file_list.h"
#include "core/report_engine.h"
#include "platform/native_file_system.h"
#include "support/expected_report.h"
#include "support/fake_file_system.h"
#include "support/forwarding_file_system.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::ZlibCrc32;

using testing::RandomText;

using testing::Block;
using testing::NormalList;

// The native face, with one file deleted right after it passed the existence test.
class DeletingAfterExistenceTest final : public testing::ForwardingFileSystem {
 public:
  explicit DeletingAfterExistenceTest(Path victim)
      : ForwardingFileSystem(native_), victim_(std::move(victim)) {}

  bool IsExistingFile(PathView path) const override {
    const bool exists = native_.IsExistingFile(path);
    if (path == victim_) std::filesystem::remove(std::filesystem::path(victim_));
    return exists;
  }

 private:
  // Only referred to by the base until the first call, by which time it is built.
  NativeFileSystem native_;
  Path victim_;
};

TEST(FilesChangingUnderTheReader, ARealFileDeletedAfterTheExistenceTestGetsZeroAndIsNamed) {
  testing::TempFolder folder;
  const Path gone = folder.Write(u"a-gone.bin", "deleted before it was opened");
  const Path next = folder.Write(u"b-next.txt", "abc");
  DeletingAfterExistenceTest fs(gone);
  TextOutputLines out;
  const PathList list = NormalList({next, gone});
  const ReportResult run = ProcessFileList(list, fs, out);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(gone)));
  EXPECT_EQ(out.Text(), Block(gone, 0) + Block(next, 891568578));
  EXPECT_EQ(UnreadablePaths(list, run), std::vector<Path>{gone});
  EXPECT_TRUE(PassedOverPaths(list, run).empty());
}

TEST(FilesChangingUnderTheReader, AFileThatShrinksWhileReadIsValuedByWhatWasRead) {
  const std::string original = testing::RandomText(3 * ReadBufferSize, 7);
  // After the first read the position is ReadBufferSize: a cut below it makes the next read
  // empty, a cut above it makes the next read short.
  const struct {
    std::size_t shrinkTo;
    std::size_t valued;
    int reads;
  } cases[] = {
      {0, ReadBufferSize, 2},
      {10, ReadBufferSize, 2},
      {ReadBufferSize, ReadBufferSize, 2},
      {ReadBufferSize + 5, ReadBufferSize + 5, 3},
      {2 * ReadBufferSize + 1, 2 * ReadBufferSize + 1, 4},
  };
  for (const auto& c : cases) {
    testing::FakeFileSystem fs;
    fs.Add(u"shrinking", original).shrinkTo = c.shrinkTo;
    std::uint32_t crc = 1;
    EXPECT_EQ(ReadFileCrc32(fs, u"shrinking", crc), ReadOutcome::Complete) << c.shrinkTo;
    EXPECT_EQ(crc, ZlibCrc32(std::string_view(original).substr(0, c.valued))) << c.shrinkTo;
    EXPECT_EQ(fs.readCalls, c.reads) << c.shrinkTo;
    EXPECT_EQ(fs.OpenHandles(), 0u);
  }
}

TEST(FilesChangingUnderTheReader, AReportRunNamesTheUnreadableAndTheNextFileIsUnaffected) {
  testing::FakeFileSystem fs;
  const std::string shrinking = testing::RandomText(2 * ReadBufferSize, 8);
  fs.Add(u"a-deleted", "deleted before it was opened");
  fs.Add(u"b-shrinking", shrinking).shrinkTo = 0;
  fs.Add(u"c-failing", shrinking).readsBeforeFailure = 1;
  fs.Add(u"d-next", "abc");
  fs.afterExistenceTest = [&fs](PathView path) {
    if (path == u"a-deleted") fs.Remove(u"a-deleted");
  };
  TextOutputLines out;
  const PathList list = NormalList({u"d-next", u"c-failing", u"b-shrinking", u"a-deleted"});
  const ReportResult run = ProcessFileList(list, fs, out);
  EXPECT_EQ(out.Text(), Block(u"a-deleted", 0) +
                            Block(u"b-shrinking", ZlibCrc32(shrinking.substr(0, ReadBufferSize))) +
                            Block(u"c-failing", 0) + Block(u"d-next", 891568578));
  EXPECT_EQ(run.Blocks(), 4u);
  EXPECT_EQ(UnreadablePaths(list, run), (std::vector<Path>{u"a-deleted", u"c-failing"}));
  EXPECT_TRUE(PassedOverPaths(list, run).empty());
  EXPECT_EQ(fs.OpenHandles(), 0u);
}

}  // namespace
}  // namespace sumvane
