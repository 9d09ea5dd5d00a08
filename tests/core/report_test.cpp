#include "core/report_engine.h"

#include <gtest/gtest.h>

#include "core/file_checksum.h"
#include "core/file_list.h"
#include "platform/native_file_system.h"
#include "support/counting_output_lines.h"
#include "support/expected_report.h"
#include "support/fake_file_system.h"
#include "support/forwarding_file_system.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

// A folder in the platform's own spelling, so that file names come out as on that platform.
Path InFolder(std::u16string_view name) {
  return (FileNameSeparators.front() == u'/' ? Path(u"/d/") : Path(u"C:\\d\\")) + Path(name);
}

using testing::NormalList;

TEST(ProcessFileList, AppendsOneBlockPerFileInListOrderEachInItsOwnBatch) {
  testing::FakeFileSystem fs;
  fs.Add(InFolder(u"b.txt"), "b");
  fs.Add(InFolder(u"A.txt"), "abc");
  fs.Add(InFolder(u"c.txt"), "");
  testing::CountingOutputLines out;
  const ReportResult run = ProcessFileList(
      NormalList({InFolder(u"c.txt"), InFolder(u"b.txt"), InFolder(u"A.txt")}), fs, out);
  const auto b = std::to_string(testing::ZlibCrc32("b"));
  EXPECT_EQ(out.Text(),
            u"[A.txt]\r\n891568578={LOCALVERSION?}\r\n\r\n"
            u"[b.txt]\r\n" +
                std::u16string(b.begin(), b.end()) +
                u"={LOCALVERSION?}\r\n\r\n"
                u"[c.txt]\r\n0={LOCALVERSION?}\r\n\r\n");
  EXPECT_EQ(run.Blocks(), 3u);
  EXPECT_EQ(out.UpdatesBegun(), 3);
  EXPECT_EQ(out.UpdatesEnded(), 3);
  EXPECT_TRUE(run.EveryEntryRead());
}

TEST(ProcessFileList, AnEmptyListLeavesTheTextAsItWas) {
  testing::FakeFileSystem fs;
  testing::CountingOutputLines out(u"kept");
  ProcessFileList(PathList(), fs, out);
  EXPECT_EQ(out.Text(), u"kept");
  EXPECT_EQ(out.UpdatesBegun(), 0);
}

TEST(ProcessFileList, AppendsBelowWhatIsThereAndRepeatsBlocksOnASecondRun) {
  testing::FakeFileSystem fs;
  fs.Add(InFolder(u"abc.txt"), "abc");
  const PathList list = NormalList({InFolder(u"abc.txt")});
  TextOutputLines out(u"my notes");
  ProcessFileList(list, fs, out);
  ProcessFileList(list, fs, out);
  // Text left without a line break takes the first block's empty line as its own end.
  EXPECT_EQ(out.Text(),
            u"my notes\r\n[abc.txt]\r\n891568578={LOCALVERSION?}\r\n"
            u"[abc.txt]\r\n891568578={LOCALVERSION?}\r\n\r\n");
}

TEST(ProcessFileList, PassesOverVanishedFilesAndNamesTheUnreadable) {
  testing::FakeFileSystem fs;
  fs.Add(InFolder(u"a.txt"), "abc");
  fs.Add(InFolder(u"gone.txt"), "x");
  fs.Add(InFolder(u"locked.txt"), "x").opens = false;
  fs.Add(InFolder(u"failing.txt"), "x").readsBeforeFailure = 0;
  const PathList list = NormalList({InFolder(u"a.txt"), InFolder(u"gone.txt"),
                                    InFolder(u"locked.txt"), InFolder(u"failing.txt")});
  fs.Remove(InFolder(u"gone.txt"));  // deleted between intake and run
  TextOutputLines out;
  const ReportResult run = ProcessFileList(list, fs, out);
  EXPECT_EQ(out.Text(),
            u"[a.txt]\r\n891568578={LOCALVERSION?}\r\n\r\n"
            u"[failing.txt]\r\n0={LOCALVERSION?}\r\n\r\n"
            u"[locked.txt]\r\n0={LOCALVERSION?}\r\n\r\n");
  EXPECT_EQ(PassedOverPaths(list, run), (std::vector<Path>{InFolder(u"gone.txt")}));
  EXPECT_EQ(UnreadablePaths(list, run),
            (std::vector<Path>{InFolder(u"failing.txt"), InFolder(u"locked.txt")}));
  // The files with blocks, as the data commands take them: the vanished one has none.
  const std::vector<FileValue> files = FilesWithBlocks(list, run);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].path, InFolder(u"a.txt"));
  EXPECT_EQ(files[0].crc, 891568578u);
  EXPECT_EQ(files[1].path, InFolder(u"failing.txt"));
  EXPECT_EQ(files[1].crc, 0u);
  EXPECT_EQ(files[2].path, InFolder(u"locked.txt"));
  EXPECT_FALSE(run.EveryEntryRead());
}

TEST(ProcessFileList, TellsItsProgressOfEveryReadAndEveryEntry) {
  testing::FakeFileSystem fs;
  fs.Add(InFolder(u"big.bin"), std::string(2 * ReadBufferSize + 5, 'x'));
  fs.Add(InFolder(u"empty.txt"), "");
  fs.Add(InFolder(u"locked.txt"), "x").opens = false;
  TextOutputLines out;
  testing::RecordingProgress progress;
  ProcessFileList(NormalList({InFolder(u"big.bin"), InFolder(u"empty.txt"), InFolder(u"locked.txt"),
                              InFolder(u"gone.txt")}),
                  fs, out, &progress);
  EXPECT_EQ(progress.bytes, 2 * ReadBufferSize + 5);
  EXPECT_EQ(progress.reads, 3);
  EXPECT_EQ(progress.entries, 4);  // the passed-over entry counts as done too
}

// A stop keeps the blocks of the files finished before it exactly as a full run makes them; the
// file being read and those after it get none, since a value of part of a file is wrong. A stop
// asked for between two files opens no file after it: a locked one would be named unreadable.
// An entry passed over before the stop counts as done.
TEST(ProcessFileList, AStopEndsTheRunWithTheFinishedFilesBlocksOnly) {
  testing::FakeFileSystem fs;
  const std::string big(2 * ReadBufferSize + 1, 'b');
  fs.Add(InFolder(u"1.txt"), "one");
  fs.Add(InFolder(u"2.bin"), big);
  fs.Add(InFolder(u"3.bin"), big);
  fs.Add(InFolder(u"4.txt"), "four");
  fs.Add(InFolder(u"5.locked"), "five").opens = false;
  // Sorted: 1.txt, 2.bin, 2.gone (passed over), 3.bin, 4.txt, 5.locked.
  const PathList list = NormalList({InFolder(u"1.txt"), InFolder(u"2.bin"), InFolder(u"2.gone"),
                                    InFolder(u"3.bin"), InFolder(u"4.txt"), InFolder(u"5.locked")});
  const struct {
    int readsBeforeStop;
    int entriesBeforeStop;
    std::size_t entriesDone;
    int opened;
  } cases[] = {
      {0, 1 << 30, 0, 0},  // asked before the first entry: nothing is read
      {1, 1 << 30, 0, 1},  // after the one piece of 1.txt, before the empty read that ends it
      {2, 1 << 30, 1, 2},  // in the first piece of 2.bin
      {5, 1 << 30, 3, 3},  // 2.bin done in three reads, 2.gone passed over, in 3.bin's first
      {8, 1 << 30, 4, 4},  // after the one piece of 4.txt
      {100, 1 << 30, 6, 4},
      // Between two files.
      {100, 1, 1, 1},
      {100, 2, 2, 2},  // 2.gone is not even looked for
      {100, 3, 3, 2},  // after 2.gone: 3.bin is not opened
      {100, 5, 5, 4},  // 5.locked is not opened, so not named unreadable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.readsBeforeStop) + " reads, " +
                 std::to_string(c.entriesBeforeStop) + " entries");
    TextOutputLines out(u"before\r\n");
    testing::RecordingProgress progress([&c](const testing::RecordingProgress& heard) {
      return heard.reads >= c.readsBeforeStop || heard.entries >= c.entriesBeforeStop;
    });
    fs.openCount = 0;
    const ReportResult run = ProcessFileList(list, fs, out, &progress);
    const int opened = fs.openCount;
    TextOutputLines full(u"before\r\n");
    ProcessFileList(
        PathList(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(c.entriesDone)), fs,
        full);
    EXPECT_EQ(out.Text(), full.Text());
    EXPECT_EQ(run.EntriesDone(), c.entriesDone);
    EXPECT_EQ(run.stopped, c.entriesDone < list.size());
    EXPECT_EQ(progress.entries, static_cast<int>(c.entriesDone));
    EXPECT_EQ(opened, c.opened) << "a file after the stop was opened";
    if (c.entriesDone < list.size()) {
      EXPECT_TRUE(UnreadablePaths(list, run).empty()) << "a stopped file is not named unreadable";
    }
  }
}

TEST(ProcessFileList, TellsTheSizeOfFilesThatTakeMoreThanOneRead) {
  testing::FakeFileSystem fs;
  fs.Add(InFolder(u"a.bin"), std::string(ReadBufferSize - 1, 'a'));
  fs.Add(InFolder(u"b.bin"), std::string(ReadBufferSize, 'b'));
  fs.Add(InFolder(u"c.bin"), std::string(3 * ReadBufferSize, 'c')).reportedSize = 12345;
  TextOutputLines out;
  testing::RecordingProgress progress(testing::AfterReads(1000));
  ProcessFileList(NormalList({InFolder(u"a.bin"), InFolder(u"b.bin"), InFolder(u"c.bin")}), fs, out,
                  &progress);
  // b.bin fills its first read and so may be long; that it is not shows only at its next read.
  EXPECT_EQ(progress.longFiles, (std::vector<std::optional<std::uint64_t>>{ReadBufferSize, 12345}));
}

// The run takes each value from the checksum it is given, asked in list order for existing files
// only and handed the run's progress, and shows 0 for a file not read to its end whatever that
// checksum left in the value.
TEST(ProcessFileList, TakesEachValueFromTheGivenChecksum) {
  testing::FakeFileSystem fs;
  fs.Add(InFolder(u"a.txt"), "not read");
  fs.Add(InFolder(u"b.txt"), "not read");
  fs.Add(InFolder(u"c.txt"), "not read");
  TextOutputLines out;
  testing::RecordingProgress counting;
  std::vector<Path> asked;
  const auto checksum = [&](PathView path, std::uint32_t& crc, RunListener* progress) {
    EXPECT_EQ(progress, &counting);
    asked.emplace_back(path);
    crc = 1000 + static_cast<std::uint32_t>(asked.size());
    return path == InFolder(u"b.txt") ? ReadOutcome::ReadFailed : ReadOutcome::Complete;
  };
  const FileChecksum given = checksum;
  ReportOptions reading;
  reading.checksum = &given;
  const PathList list = NormalList(
      {InFolder(u"c.txt"), InFolder(u"gone.txt"), InFolder(u"b.txt"), InFolder(u"a.txt")});
  const ReportResult run = ProcessFileList(list, fs, out, &counting, reading);
  EXPECT_EQ(asked, (std::vector<Path>{InFolder(u"a.txt"), InFolder(u"b.txt"), InFolder(u"c.txt")}));
  EXPECT_EQ(out.Text(),
            u"[a.txt]\r\n1001={LOCALVERSION?}\r\n\r\n"
            u"[b.txt]\r\n0={LOCALVERSION?}\r\n\r\n"
            u"[c.txt]\r\n1003={LOCALVERSION?}\r\n\r\n");
  EXPECT_EQ(UnreadablePaths(list, run), (std::vector<Path>{InFolder(u"b.txt")}));
  EXPECT_EQ(PassedOverPaths(list, run), (std::vector<Path>{InFolder(u"gone.txt")}));
  EXPECT_EQ(counting.entries, 4);
}

// Writes, in one line, the order in which a run opens, reads and closes files ('o', 'r' for
// one or more reads in a row, 'c') and begins and ends its batches ('(', ')').
class OrderLog final : public OutputLines, public testing::ForwardingFileSystem {
 public:
  explicit OrderLog(testing::FakeFileSystem& files) : ForwardingFileSystem(files) {}
  std::string log;

  void Append(std::u16string_view) override {}
  void BeginUpdate() override { log += '('; }
  void EndUpdate() override { log += ')'; }

  Handle OpenForReading(PathView path) override {
    log += 'o';
    return inner_.OpenForReading(path);
  }
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    if (!log.ends_with('r')) log += 'r';
    return inner_.Read(file, buffer);
  }
  void Close(Handle file) override {
    log += 'c';
    inner_.Close(file);
  }
};

// Drawing is held back only while a block is added, never while its file is read.
TEST(ProcessFileList, EachFileIsReadAndClosedBeforeItsBatchBegins) {
  testing::FakeFileSystem files;
  files.Add(InFolder(u"big.bin"), std::string(3 * ReadBufferSize, 'x'));
  files.Add(InFolder(u"empty.txt"), "");
  files.Add(InFolder(u"locked.txt"), "x").opens = false;
  OrderLog order(files);
  ProcessFileList(
      NormalList({InFolder(u"big.bin"), InFolder(u"empty.txt"), InFolder(u"locked.txt")}), order,
      order);
  EXPECT_EQ(order.log, "orc()orc()o()");
}

TEST(ProcessFileList, RealFilesFoldersAndNonAsciiNames) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const Path name = folder.Write(u"Ünïcödé ñame 日本.txt", "abc");
  std::filesystem::create_directory(folder.Root() / "a folder");
  const PathList list = NormalList({name, folder.PathOf(u"a folder"), folder.PathOf(u"none")});
  TextOutputLines out;
  ProcessFileList(list, fs, out);
  EXPECT_EQ(out.Text(), u"[Ünïcödé ñame 日本.txt]\r\n891568578={LOCALVERSION?}\r\n\r\n");
}

}  // namespace
}  // namespace sumvane
