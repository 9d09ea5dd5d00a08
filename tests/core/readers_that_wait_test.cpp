// A run whose calling thread does not read, as a window's thread must not: the calling thread
// makes no call into the file system, records the blocks in the list's order, and when stopped
// returns at once, however long a reader waits in the system, leaving nothing of that reader's
// work to reach the text.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/report_engine.h"
#include "support/expected_report.h"
#include "support/fake_file_system.h"
#include "support/holding_file_system.h"
#include "support/recording_progress.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::Block;
using testing::FakeFileSystem;
using testing::HoldingFileSystem;
using testing::RecordingProgress;
using testing::ZlibCrc32;

constexpr auto Patience = std::chrono::seconds(10);

ReportOptions ReadersOnly(unsigned workers) {
  ReportOptions reading;
  reading.workers = workers;
  reading.callingThreadReads = false;
  reading.rangeBytes = 100'000;
  return reading;
}

// Four files in the list's order; the third is long enough for several reads.
struct FourFiles {
  FakeFileSystem fake;
  PathList list{u"/d/a", u"/d/b", u"/d/c-long", u"/d/d"};
  std::string contents[4] = {"alpha", "", std::string(300'000, 'c'), "delta"};

  FourFiles() {
    for (int i = 0; i < 4; ++i) fake.Add(list[i], contents[i]);
  }
  std::u16string BlocksOf(std::size_t count) const {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) text += Block(list[i], ZlibCrc32(contents[i]));
    return text;
  }
};

// Runs `run` on a thread of its own; where it does not return within Patience, fails the test
// and lets the held calls of `fs` go, instead of hanging.
template <class Run>
auto WithinPatience(HoldingFileSystem& fs, Run run) {
  auto result = std::async(std::launch::async, std::move(run));
  if (result.wait_for(Patience) != std::future_status::ready) {
    ADD_FAILURE() << "the run did not return while a reader waited";
    fs.Release();
  }
  return result;
}

TEST(ReadersThatWait, TheCallingThreadCallsNoFileSystemAndRecordsInOrder) {
  for (const unsigned workers : {1u, 2u, 5u}) {
    FourFiles files;
    HoldingFileSystem fs(files.fake, u"/none", HoldingFileSystem::Held::Read);
    TextOutputLines out;
    RecordingProgress progress;
    const ReportResult run = ProcessFileList(files.list, fs, out, &progress, ReadersOnly(workers));
    EXPECT_EQ(out.Text(), files.BlocksOf(4)) << workers << " workers";
    EXPECT_EQ(run.EntriesDone(), 4u);
    EXPECT_EQ(progress.entries, 4);
    EXPECT_EQ(progress.bytes, 300'010u);
    EXPECT_FALSE(fs.Callers().contains(std::this_thread::get_id())) << workers << " workers";
  }
}

// What a display hears, in order: a long file's reads must be told after the entries before it
// are done, as a run on the calling thread tells them, or they count for the wrong file.
class EventLog final : public RunListener {
 public:
  void BytesRead(std::size_t count) override { Note("bytes " + std::to_string(count)); }
  void EntryDone() override { Note("done"); }
  void LongFile(std::optional<std::uint64_t> size) override {
    Note("long " + std::to_string(size.value_or(0)));
  }
  std::vector<std::string> events;

 private:
  void Note(std::string event) {
    // Reads told one by one or together count the same.
    if (event.starts_with("bytes ") && !events.empty() && events.back().starts_with("bytes ")) {
      const auto sum = std::stoull(events.back().substr(6)) + std::stoull(event.substr(6));
      events.back() = "bytes " + std::to_string(sum);
      return;
    }
    events.push_back(std::move(event));
  }
};

TEST(ReadersThatWait, TheProgressHearsTheReadsAndEntriesInTheOrderOfOneReader) {
  FourFiles files;
  TextOutputLines calling;
  EventLog sequential;
  ReportOptions onThisThread;
  ProcessFileList(files.list, files.fake, calling, &sequential, onThisThread);
  TextOutputLines read;
  EventLog onAReader;
  ProcessFileList(files.list, files.fake, read, &onAReader, ReadersOnly(1));
  EXPECT_EQ(onAReader.events, sequential.events);
}

TEST(ReadersThatWait, AStopWhileAReadWaitsReturnsAtOnceWithTheBlocksBeforeIt) {
  FourFiles files;
  HoldingFileSystem fs(files.fake, u"/d/c-long", HoldingFileSystem::Held::Read);
  TextOutputLines out;
  // The user's Esc, seen by a window that looked at its messages while the read of the long
  // file waits, once the two files before it are done: told only by Waiting, since no read or
  // entry comes meanwhile.
  RecordingProgress progress([&fs](const RecordingProgress& heard) {
    return heard.entries >= 2 && heard.waits > 0 && fs.Holding();
  });
  auto running = WithinPatience(
      fs, [&] { return ProcessFileList(files.list, fs, out, &progress, ReadersOnly(1)); });
  const ReportResult run = running.get();
  EXPECT_TRUE(fs.Holding()) << "the read still waits";
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.EntriesDone(), 2u);
  EXPECT_EQ(out.Text(), files.BlocksOf(2));

  // The reader comes back: it closes the file and drops what it read, and the text it would
  // have gone to stays as the run left it.
  fs.Release();
  EXPECT_TRUE(fs.WaitUntilQuiet());
  EXPECT_EQ(files.fake.OpenHandles(), 0u);
  EXPECT_EQ(out.Text(), files.BlocksOf(2));
}

// The calling thread waits for its readers as long as the listener's pace says before it tells
// Waiting: a listener whose next turn is an hour away hears none while a read waits.
TEST(ReadersThatWait, TheCallingThreadWaitsAsLongAsTheListenersPaceSays) {
  FourFiles files;
  HoldingFileSystem fs(files.fake, u"/d/c-long", HoldingFileSystem::Held::Read);
  TextOutputLines out;
  RecordingProgress progress;
  progress.untilWaiting = std::chrono::hours(1);
  auto running = std::async(std::launch::async, [&] {
    return ProcessFileList(files.list, fs, out, &progress, ReadersOnly(1));
  });
  EXPECT_TRUE(fs.WaitUntilHolding());
  // Long enough for many turns of any shorter wait, which this run must not take.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  fs.Release();
  EXPECT_EQ(running.get().EntriesDone(), 4u);
  EXPECT_EQ(progress.waits, 0);
  EXPECT_EQ(out.Text(), files.BlocksOf(4));
}

TEST(ReadersThatWait, ReadersAreDoneWithTheRunWhenItReturnsUnlessTheyWereLeftWaiting) {
  // The run's copy of the checksum function is one of the things its readers hold.
  const auto token = std::make_shared<int>(0);
  const FileChecksum checksum = [token](PathView, std::uint32_t& crc, RunListener*) {
    crc = 7;
    return ReadOutcome::Complete;
  };
  {
    FourFiles files;
    TextOutputLines out;
    RecordingProgress progress;
    ReportOptions reading = ReadersOnly(3);
    reading.checksum = &checksum;
    ProcessFileList(files.list, files.fake, out, &progress, reading);
    EXPECT_EQ(token.use_count(), 2) << "a reader still holds the run that ended";
  }
  FourFiles files;
  HoldingFileSystem fs(files.fake, u"/d/b", HoldingFileSystem::Held::ExistenceTest);
  TextOutputLines out;
  RecordingProgress progress(
      [&fs](const RecordingProgress& heard) { return heard.entries >= 1 && fs.Holding(); });
  ReportOptions reading = ReadersOnly(1);
  reading.checksum = &checksum;
  WithinPatience(fs, [&] {
    return ProcessFileList(files.list, fs, out, &progress, reading);
  }).get();
  EXPECT_EQ(token.use_count(), 3) << "the reader left waiting holds the run";
  fs.Release();
  EXPECT_TRUE(fs.WaitUntilQuiet());
  for (int i = 0; i < 500 && token.use_count() > 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(token.use_count(), 2) << "the reader that came back let go of the run";
  EXPECT_EQ(out.Text(), Block(files.list[0], 7));
}

TEST(ReadersThatWait, ANewRunGoesOnWhileTheReaderOfAStoppedOneStillWaits) {
  FourFiles files;
  HoldingFileSystem fs(files.fake, u"/d/c-long", HoldingFileSystem::Held::ExistenceTest);
  // The list the first run was given is the window's own, and the next intake empties it while
  // the first run's reader still waits with one of its names.
  PathList pending = files.list;
  TextOutputLines first;
  RecordingProgress stopWhenHeld(
      [&fs](const RecordingProgress& heard) { return heard.entries >= 2 && fs.Holding(); });
  WithinPatience(fs, [&] {
    return ProcessFileList(pending, fs, first, &stopWhenHeld, ReadersOnly(1));
  }).get();
  ASSERT_TRUE(fs.Holding());
  pending = {u"/d/d", u"/d/a"};

  TextOutputLines second;
  RecordingProgress progress;
  const ReportResult run = ProcessFileList(pending, fs, second, &progress, ReadersOnly(2));
  EXPECT_FALSE(run.stopped);
  EXPECT_EQ(second.Text(), Block(u"/d/d", ZlibCrc32("delta")) + Block(u"/d/a", ZlibCrc32("alpha")));
  EXPECT_TRUE(fs.Holding());
  pending.clear();
  pending.shrink_to_fit();
  fs.Release();
  EXPECT_TRUE(fs.WaitUntilQuiet());
  EXPECT_EQ(first.Text(), files.BlocksOf(2));
}

TEST(ReadersThatWait, ExistenceTestsAreMadeOffTheCallingThreadAndStopWhileOneWaits) {
  FourFiles files;
  files.fake.Remove(u"/d/b");
  {
    HoldingFileSystem fs(files.fake, u"/none", HoldingFileSystem::Held::ExistenceTest);
    RecordingProgress progress;
    const std::optional<PathList> existing =
        ExistingFiles(files.list, fs, &progress, ReadersOnly(1));
    ASSERT_TRUE(existing.has_value());
    EXPECT_EQ(*existing, (PathList{u"/d/a", u"/d/c-long", u"/d/d"}));
    EXPECT_EQ(progress.entries, 4);
    EXPECT_FALSE(fs.Callers().contains(std::this_thread::get_id()));
    EXPECT_EQ(files.fake.openCount, 0) << "existence tests open nothing";
  }
  HoldingFileSystem fs(files.fake, u"/d/c-long", HoldingFileSystem::Held::ExistenceTest);
  RecordingProgress progress([&fs](const RecordingProgress&) { return fs.Holding(); });
  const std::optional<PathList> stopped =
      WithinPatience(fs, [&] {
        return ExistingFiles(files.list, fs, &progress, ReadersOnly(1));
      }).get();
  EXPECT_FALSE(stopped.has_value());
  EXPECT_TRUE(fs.Holding());
}

}  // namespace
}  // namespace sumvane
