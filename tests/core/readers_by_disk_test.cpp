#include "core/readers_by_disk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "core/report_engine.h"
#include "support/expected_report.h"
#include "support/fake_file_system.h"
#include "support/forwarding_file_system.h"

namespace sumvane {
namespace {

using testing::FakeFileSystem;

// Disks told apart by the drive letter that begins a path, each with its answer; records the
// threads that ask it and the threads that read.
class DisksByDrive final : public testing::ForwardingFileSystem {
 public:
  DisksByDrive(FileSystem& inner, std::map<char16_t, SeekPenalty> disks)
      : ForwardingFileSystem(inner), disks_(std::move(disks)) {}

  SeekPenalty SeekPenaltyOf(PathView path) override {
    std::lock_guard lock(mutex_);
    askedBy.insert(std::this_thread::get_id());
    asked.emplace_back(path);
    return disks_.at(path.front());
  }
  // Each read waits until `together` readers have come, or a while has passed, and takes a
  // moment: a run with fewer readers than that shows it, and one with more lets them all read.
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    {
      std::unique_lock lock(mutex_);
      readBy.insert(std::this_thread::get_id());
      came_.notify_all();
      came_.wait_for(lock, std::chrono::seconds(2), [&] { return readBy.size() >= together; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ForwardingFileSystem::Read(file, buffer);
  }

  std::size_t together = 1;
  std::set<std::thread::id> askedBy;
  std::vector<Path> asked;
  std::set<std::thread::id> readBy;

 private:
  std::map<char16_t, SeekPenalty> disks_;
  std::mutex mutex_;
  std::condition_variable came_;
};

constexpr auto Seeks = SeekPenalty::Incurred;
constexpr auto Flat = SeekPenalty::None;
constexpr auto Unknown = SeekPenalty::Unknown;

TEST(ReadersByDisk, AListIsAsSlowAsTheWorstOfItsFirstAndLastDisks) {
  const struct {
    PathList files;
    SeekPenalty expected;
  } cases[] = {
      {{}, Unknown},
      {{u"S:/one"}, Seeks},
      {{u"F:/one"}, Flat},
      {{u"F:/a", u"F:/b"}, Flat},
      {{u"F:/a", u"S:/b"}, Seeks},
      {{u"S:/a", u"F:/b"}, Seeks},
      {{u"F:/a", u"U:/b"}, Unknown},
      {{u"U:/a", u"F:/b"}, Unknown},
      {{u"U:/a", u"S:/b"}, Seeks},
      {{u"S:/a", u"U:/b"}, Seeks},
      {{u"U:/a", u"U:/b"}, Unknown},
      // The disks between the first and the last are not asked: a sorted list keeps each
      // drive's files together, so those two stand for every drive it spans.
      {{u"F:/a", u"S:/b", u"F:/c"}, Flat},
  };
  for (const auto& c : cases) {
    FakeFileSystem inner;
    DisksByDrive fs(inner, {{u'S', Seeks}, {u'F', Flat}, {u'U', Unknown}});
    EXPECT_EQ(SeekPenaltyOfFiles(c.files, fs), c.expected)
        << (c.files.empty() ? "none" : std::string(c.files.front().begin(), c.files.front().end()));
    EXPECT_LE(fs.asked.size(), 2u);
  }
}

TEST(ReadersByDisk, OneReaderWhereADiskSeeksAndTheMostWhereNoneDoes) {
  const struct {
    SeekPenalty penalty;
    unsigned most, unknown, expected;
  } cases[] = {
      {Seeks, 8, 8, 1},   {Flat, 8, 1, 8}, {Unknown, 8, 1, 1},
      {Unknown, 8, 8, 8}, {Flat, 0, 1, 1}, {Unknown, 2, 8, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadersFor(c.penalty, c.most, c.unknown), c.expected)
        << static_cast<int>(c.penalty) << " " << c.most << " " << c.unknown;
  }
}

// A run reads with as many threads as the disks allow, on either side of who reads: the window,
// whose thread must not ask a disk, and the command line, whose calling thread reads too.
TEST(ReadersByDisk, ARunReadsWithAsManyReadersAsItsDisksAllow) {
  const struct {
    char16_t drive;
    std::optional<unsigned> onUnknown;
    std::size_t readers;
  } cases[] = {
      {u'S', 1, 1},
      {u'F', 1, 4},
      {u'U', 1, 1},
      {u'U', 3, 3},
      {u'S', 4, 1},
      // Without the rule the run reads with what it was given, and asks no disk.
      {u'S', std::nullopt, 4},
  };
  for (const bool callingThreadReads : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "drive " << static_cast<char>(c.drive) << ", unknown "
                   << c.onUnknown.value_or(0) << ", calling thread reads " << callingThreadReads);
      FakeFileSystem inner;
      PathList files;
      for (int i = 0; i < 40; ++i) {
        files.push_back(Path{c.drive, u':', u'/'} + Path(1, static_cast<char16_t>(u'a' + i % 26)) +
                        Path(1, static_cast<char16_t>(u'0' + i / 26)));
        inner.Add(files.back(), "content");
      }
      DisksByDrive fs(inner, {{u'S', Seeks}, {u'F', Flat}, {u'U', Unknown}});
      fs.together = c.readers;
      ReportOptions reading;
      reading.workers = 4;
      reading.workersOnAnUnknownDisk = c.onUnknown;
      reading.callingThreadReads = callingThreadReads;
      TextOutputLines out;
      const ReportResult run =
          ProcessFileList(testing::NormalList(files), fs, out, nullptr, reading);
      EXPECT_EQ(run.Blocks(), files.size());
      EXPECT_EQ(fs.readBy.size(), c.readers);
      if (!c.onUnknown) {
        EXPECT_TRUE(fs.asked.empty());
      } else if (!callingThreadReads) {
        EXPECT_FALSE(fs.askedBy.contains(std::this_thread::get_id()))
            << "the calling thread asked a disk";
      }
    }
  }
}

}  // namespace
}  // namespace sumvane
