// The report run shared out among threads: the same text, run and progress as the one
// sequential pass, whatever the number of workers.
#include "core/report_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/file_list.h"
#include "platform/native_file_system.h"
#include "support/expected_report.h"
#include "support/fake_file_system.h"
#include "support/forwarding_file_system.h"
#include "support/piece.h"
#include "support/recording_progress.h"
#include "support/slow_file_system.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::FakeFileSystem;
using testing::ZlibCrc32;

using testing::Piece;
// Small ranges, so that files of a few hundred kilobytes are cut into several.
constexpr std::uint64_t TestRangeBytes = 3 * Piece + 17;

using testing::RandomText;

using testing::Block;

// `folder` followed by an ASCII `name`, built one character at a time, which GCC 12 does not
// warn about.
Path Named(std::u16string_view folder, std::string_view name) {
  Path path(folder);
  for (const char c : name) path.push_back(static_cast<char16_t>(c));
  return path;
}

ReportOptions Workers(unsigned workers, std::uint64_t rangeBytes = TestRangeBytes) {
  ReportOptions reading;
  reading.workers = workers;
  reading.rangeBytes = rangeBytes;
  return reading;
}

using testing::NormalList;

// One file of a tree in the fake file system, and what any report run must make of it.
struct TreeFile {
  Path path;
  std::string content;
  std::function<void(FakeFileSystem::File&)> change = nullptr;
  std::size_t valuedBytes = std::string::npos;  // the value is of this many first bytes
  bool unreadable = false;                      // the value is 0 and the file is named
};

// Mixed sizes around the read and range sizes, faults, and files that change while read.
std::vector<TreeFile> MixedTree() {
  const auto grow = [](std::size_t reported, std::string growth) {
    return [reported, growth](FakeFileSystem::File& f) {
      f.reportedSize = reported;
      f.growth = growth;
    };
  };
  return {
      {u"/t/a-empty", ""},
      {u"/t/b-abc", "abc"},
      {u"/t/c-one-piece", testing::RandomText(Piece, 1)},
      {u"/t/d-one-range-left", testing::RandomText(Piece + TestRangeBytes, 2)},
      {u"/t/e-two-ranges", testing::RandomText(Piece + TestRangeBytes + 1, 3)},
      {u"/t/f-many-ranges", testing::RandomText(2000000, 4)},
      {u"/t/g-locked", "cannot be opened", [](auto& f) { f.opens = false; }, 0, true},
      // Cut after its first read, below the size that was then told: later ranges come up short.
      {u"/t/h-shrinking", testing::RandomText(1000000, 5),
       [](auto& f) {
         f.shrinkTo = 400000;
         f.reportedSize = 1000000;
       },
       400000},
      // Cut within its first read: the size is then too small to cut into ranges.
      {u"/t/i-shrinking-early", testing::RandomText(500000, 6), [](auto& f) { f.shrinkTo = 10; },
       Piece},
      // Longer than the size that was told: the part past it is read after the ranges.
      {u"/t/j-growing", testing::RandomText(700000, 7),
       grow(700000, testing::RandomText(300000, 8))},
      {u"/t/k-failing-in-a-range", testing::RandomText(1500000, 9),
       [](auto& f) { f.failingOffset = 900000; }, 0, true},
      {u"/t/l-failing-first-read", testing::RandomText(1500000, 10),
       [](auto& f) { f.failingOffset = 10; }, 0, true},
      {u"/t/m-failing-past-the-told-size", testing::RandomText(700000, 11),
       [grow](auto& f) {
         grow(700000, testing::RandomText(300000, 12))(f);
         f.failingOffset = 800000;
       },
       0, true},
      {u"/t/n-failing-second-read", testing::RandomText(300000, 13),
       [](auto& f) { f.readsBeforeFailure = 1; }, 0, true},
  };
}

struct TreeRun {
  std::u16string text;
  ReportResult run;
  PathList passedOver;
  PathList unreadable;
  int reopened = 0;
};

// `workers` 1 is the one sequential pass, on the calling thread.
TreeRun RunOverTree(const std::vector<TreeFile>& tree, unsigned workers) {
  FakeFileSystem fs;
  std::vector<Path> paths = {u"/t/0-missing", u"/t/0-deleted-after-the-test"};
  for (const TreeFile& file : tree) {
    auto& added = fs.Add(file.path, file.content);
    if (file.change) file.change(added);
    paths.push_back(file.path);
  }
  fs.Add(u"/t/0-deleted-after-the-test", "gone before it is opened");
  fs.afterExistenceTest = [&fs](PathView path) {
    if (path == u"/t/0-deleted-after-the-test") fs.Remove(Path(path));
  };
  TreeRun result;
  TextOutputLines out;
  const PathList list = NormalList(paths);
  result.run = ProcessFileList(list, fs, out, nullptr, Workers(workers));
  result.passedOver = PassedOverPaths(list, result.run);
  result.unreadable = UnreadablePaths(list, result.run);
  result.text = out.Text();
  result.reopened = fs.reopenCount;
  EXPECT_EQ(fs.OpenHandles(), 0u) << workers << " workers";
  return result;
}

TEST(ProcessFileListOnWorkers, GivesTheTextOfTheSequentialPassForAnyNumberOfWorkers) {
  const std::vector<TreeFile> tree = MixedTree();
  std::u16string expected = Block(u"/t/0-deleted-after-the-test", 0);
  std::vector<Path> unreadable = {u"/t/0-deleted-after-the-test"};
  for (const TreeFile& file : tree) {
    expected += Block(
        file.path, file.unreadable ? 0 : [&] {
          std::string whole = file.content;
          if (file.change) {
            FakeFileSystem::File changed;
            file.change(changed);
            whole += changed.growth;
          }
          return ZlibCrc32(std::string_view(whole).substr(0, file.valuedBytes));
        }());
    if (file.unreadable) unreadable.push_back(file.path);
  }

  for (const unsigned workers : {1u, 2u, 7u}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    const TreeRun result = RunOverTree(tree, workers);
    EXPECT_EQ(result.text, expected);
    EXPECT_EQ(result.run.Blocks(), tree.size() + 1);
    EXPECT_EQ(result.passedOver, std::vector<Path>{u"/t/0-missing"});
    EXPECT_EQ(std::set<Path>(result.unreadable.begin(), result.unreadable.end()),
              std::set<Path>(unreadable.begin(), unreadable.end()));
    if (workers > 1) {
      EXPECT_GT(result.reopened, 0) << "no file was read in ranges";
    }
  }
}

TEST(ProcessFileListOnWorkers, AFailingRangeGivesZeroAndLeavesTheOtherFilesAlone) {
  const std::string content = testing::RandomText(20 * Piece, 20);
  const struct {
    const char* what;
    std::function<void(FakeFileSystem::File&)> fault;
  } cases[] = {
      {"the first range", [](auto& f) { f.failingOffset = Piece + 5; }},
      {"a middle range", [](auto& f) { f.failingOffset = 10 * Piece; }},
      {"the last byte", [](auto& f) { f.failingOffset = 20 * Piece - 1; }},
      {"a range not reopened", [](auto& f) { f.reopens = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem fs;
    fs.Add(u"/u/a-before", "abc");
    c.fault(fs.Add(u"/u/b-failing", content));
    fs.Add(u"/u/c-after", content);
    TextOutputLines out;
    const PathList list = NormalList({u"/u/a-before", u"/u/b-failing", u"/u/c-after"});
    const ReportResult run = ProcessFileList(list, fs, out, nullptr, Workers(3, 2 * Piece));
    EXPECT_EQ(out.Text(), Block(u"/u/a-before", 891568578) + Block(u"/u/b-failing", 0) +
                              Block(u"/u/c-after", ZlibCrc32(content)));
    EXPECT_EQ(UnreadablePaths(list, run), std::vector<Path>{u"/u/b-failing"});
    EXPECT_EQ(fs.OpenHandles(), 0u);
  }
}

// Output lines that note the thread of every call.
class ThreadNotingOutput final : public OutputLines {
 public:
  explicit ThreadNotingOutput(std::function<void(std::u16string_view)> onAppend = nullptr)
      : onAppend_(std::move(onAppend)) {}
  void Append(std::u16string_view line) override {
    threads.insert(std::this_thread::get_id());
    text.Append(line);
    if (onAppend_) onAppend_(line);
  }
  void BeginUpdate() override { threads.insert(std::this_thread::get_id()); }
  void EndUpdate() override { threads.insert(std::this_thread::get_id()); }

  TextOutputLines text;
  std::set<std::thread::id> threads;

 private:
  std::function<void(std::u16string_view)> onAppend_;
};

// Every file that fills its first read is told as long, whether it is then cut into ranges or
// read on by the worker that opened it.
TEST(ProcessFileListOnWorkers, TellsOutputAndProgressOnTheCallingThreadOnly) {
  FakeFileSystem fs;
  std::vector<Path> paths = {u"/v/missing"};
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < 40; ++i) {
    const std::size_t size = i % 10 == 0 ? 600000 : i * 1000;
    paths.push_back(Named(u"/v/", std::to_string(100 + i)));
    fs.Add(paths.back(), testing::RandomText(size, i));
    total += size;
  }
  ThreadNotingOutput out;
  testing::RecordingProgress progress;
  const ReportResult run = ProcessFileList(NormalList(paths), fs, out, &progress, Workers(4));
  EXPECT_EQ(run.Blocks(), 40u);
  EXPECT_EQ(progress.entries, 41);
  EXPECT_EQ(progress.bytes, total);
  EXPECT_EQ(progress.longFiles, (std::vector<std::optional<std::uint64_t>>(4, 600000)));
  EXPECT_EQ(progress.threads, std::set{std::this_thread::get_id()});
  EXPECT_EQ(out.threads, std::set{std::this_thread::get_id()});
}

// Counts the reads of a cut file's ranges: the reads through a reopened handle, which only a
// cut file gets.
class RangeReadCounter final : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  Handle Reopen(Handle file) override {
    const Handle again = ForwardingFileSystem::Reopen(file);
    std::lock_guard lock(mutex_);
    reopened_.insert(again);
    return again;
  }
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    {
      std::lock_guard lock(mutex_);
      if (reopened_.contains(file)) ++rangeReads;
    }
    return ForwardingFileSystem::Read(file, buffer);
  }
  void Close(Handle file) override {
    {
      std::lock_guard lock(mutex_);
      reopened_.erase(file);
    }
    ForwardingFileSystem::Close(file);
  }
  std::atomic<int> rangeReads = 0;

 private:
  std::mutex mutex_;
  std::set<Handle> reopened_;
};

// A cut file stopped in any of its ranges gets no block, not the value of the part read: the
// range that was stopped is no short one. Only a run of more than one worker cuts a file. The
// stop is asked for once its ranges have been read so far, however the two workers shared the
// files before (whether the small file before it was recorded by then depends on which thread
// took it); the reads are slow, so that the stop meets ranges still being read (the calling
// thread looks at least every tenth of a second).
TEST(ProcessFileListOnWorkers, AStopInAnyRangeOfACutFileGivesItNoBlock) {
  const std::string content = testing::RandomText(Piece + 8 * TestRangeBytes, 21);  // 1 + 24 reads
  const struct {
    const char* where;
    int rangeReadsBeforeStop;
  } cases[] = {
      {"in the first ranges", 1},
      {"in the middle ranges", 8},
      {"in later ranges", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    FakeFileSystem fs;
    fs.Add(u"/s/a-before", "abc");
    fs.Add(u"/s/b-cut", content);
    fs.Add(u"/s/c-after", "after");
    testing::SlowFileSystem slow(fs);
    slow.readTime = std::chrono::milliseconds(50);
    RangeReadCounter counted(slow);
    TextOutputLines out;
    testing::RecordingProgress progress([&](const testing::RecordingProgress&) {
      return counted.rangeReads >= c.rangeReadsBeforeStop;
    });
    const ReportResult run =
        ProcessFileList(NormalList({u"/s/a-before", u"/s/b-cut", u"/s/c-after"}), counted, out,
                        &progress, {2, TestRangeBytes});
    EXPECT_TRUE(run.stopped);
    if (run.EntriesDone() == 1) {
      EXPECT_EQ(out.Text(), Block(u"/s/a-before", 891568578));
    } else {
      EXPECT_EQ(run.EntriesDone(), 0u);
      EXPECT_EQ(out.Text(), u"");
    }
    EXPECT_TRUE(run.EveryEntryRead());
    EXPECT_GT(fs.reopenCount, 0) << "the file was not cut";
    EXPECT_EQ(fs.OpenHandles(), 0u);
  }
}

// Holds the reading of one file, when a helper thread opens it, until the block before it
// has been appended; gives up after a long while so that a run that never shows it still ends.
class HeldFileSystem final : public testing::ForwardingFileSystem {
 public:
  HeldFileSystem(FakeFileSystem& inner, Path held)
      : ForwardingFileSystem(inner), held_(std::move(held)) {}

  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  bool heldOnHelper = false;
  bool releasedInTime = false;

  Handle OpenForReading(PathView path) override {
    if (path == held_ && std::this_thread::get_id() != caller_) {
      std::unique_lock lock(mutex_);
      heldOnHelper = true;
      releasedInTime =
          changed_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    }
    return inner_.OpenForReading(path);
  }

 private:
  Path held_;
  std::thread::id caller_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
};

TEST(ProcessFileListOnWorkers, ABlockComesOutWhileALaterFileIsStillRead) {
  // Which worker takes the held file is up to the threads; a run where the calling thread
  // takes it shows nothing, so runs are repeated until a helper has taken it.
  bool shown = false;
  for (int attempt = 0; attempt < 50 && !shown; ++attempt) {
    FakeFileSystem inner;
    std::vector<Path> paths;
    for (char name = 'a'; name <= 'h'; ++name) {
      paths.push_back(Named(u"/w/", std::string_view(&name, 1)));
      inner.Add(paths.back(), std::string(100, name));
    }
    HeldFileSystem fs(inner, u"/w/h");
    const Path lastBefore = Path(u"[").append(FileNameOf(u"/w/g")).append(u"]");
    ThreadNotingOutput out([&](std::u16string_view line) {
      if (line == lastBefore) fs.Release();
    });
    const ReportResult run =
        ProcessFileList(NormalList(paths), fs, out, nullptr, Workers(7, Piece));
    EXPECT_EQ(run.Blocks(), 8u);
    if (fs.heldOnHelper) {
      shown = true;
      EXPECT_TRUE(fs.releasedInTime) << "the blocks before the held file waited for it";
    }
  }
  EXPECT_TRUE(shown) << "the calling thread took the held file every time";
}

// Notes the calls made on helper threads: how many, how many are under way now, and how many
// came after the run had ended (End), which a helper that outlived its run would make.
class HelperCounting : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::atomic<int> helperCalls = 0;
  std::atomic<int> helperCallsUnderWay = 0;
  std::atomic<int> helperCallsAfterEnd = 0;
  void End() { ended_ = true; }

 protected:
  // For the life of one call; OnHelper() tells whether it came from a helper.
  class Call {
   public:
    explicit Call(HelperCounting& fs)
        : fs_(fs), onHelper_(std::this_thread::get_id() != fs.caller_) {
      if (!onHelper_) return;
      ++fs_.helperCalls;
      ++fs_.helperCallsUnderWay;
      if (fs_.ended_) ++fs_.helperCallsAfterEnd;
    }
    ~Call() {
      if (onHelper_) --fs_.helperCallsUnderWay;
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    bool OnHelper() const { return onHelper_; }

   private:
    HelperCounting& fs_;
    bool onHelper_;
  };

 private:
  std::thread::id caller_ = std::this_thread::get_id();
  std::atomic<bool> ended_ = false;
};

// Every read on a helper thread throws, after a while, so that others are still reading when
// the first throws; the calling thread reads slowly, so that the helpers get work.
class ThrowingOnHelpers final : public HelperCounting {
 public:
  using HelperCounting::HelperCounting;
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    const Call call(*this);
    if (call.OnHelper()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      throw std::runtime_error("the disk went away");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return inner_.Read(file, buffer);
  }
};

TEST(ProcessFileListOnWorkers, AHelperWhoseReadThrowsEndsTheRunWithItsFailureAndEveryThreadJoined) {
  FakeFileSystem inner;
  std::vector<Path> paths;
  for (int i = 0; i < 400; ++i) {
    paths.push_back(Named(u"/x/", std::to_string(1000 + i)));
    inner.Add(paths.back(), "small");
  }
  ThrowingOnHelpers fs(inner);
  TextOutputLines out;
  testing::RecordingProgress progress;
  EXPECT_THROW(ProcessFileList(NormalList(paths), fs, out, &progress, Workers(4)),
               std::runtime_error);
  fs.End();
  EXPECT_GT(fs.helperCalls, 0) << "no helper read";
  EXPECT_EQ(fs.helperCallsUnderWay, 0) << "a helper was still reading when the run ended";
  // A helper left running would take its next file within this while.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(fs.helperCallsAfterEnd, 0) << "a helper outlived the run";
  EXPECT_EQ(inner.OpenHandles(), 0u);
}

// Holds every helper's read of the files from `heldFrom` on until the stop is asked, so that
// the stop comes while helpers read; gives up after a long while so that the run still ends.
// The calling thread's reads of those files wait until a helper's read is held, so that the
// helpers, however late they start (threads start slowly under Wine on a busy machine), get
// work before the calling thread has read everything.
class HeldFromAFile final : public HelperCounting {
 public:
  HeldFromAFile(FileSystem& inner, Path heldFrom)
      : HelperCounting(inner), heldFrom_(std::move(heldFrom)) {}
  std::atomic<int> held = 0;  // helpers' reads waiting now

  void AskStop() {
    std::lock_guard lock(mutex_);
    stopAsked_ = true;
    changed_.notify_all();
  }
  Handle OpenForReading(PathView path) override {
    const Handle file = inner_.OpenForReading(path);
    std::lock_guard lock(mutex_);
    if (file != NoHandle && path >= heldFrom_) heldHandles_.insert(file);
    return file;
  }
  Handle Reopen(Handle file) override {
    const Handle again = inner_.Reopen(file);
    std::lock_guard lock(mutex_);
    if (again != NoHandle && heldHandles_.contains(file)) heldHandles_.insert(again);
    return again;
  }
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    WaitIfHeld(file);
    return inner_.Read(file, buffer);
  }

 private:
  void WaitIfHeld(Handle file) {
    const Call call(*this);
    std::unique_lock lock(mutex_);
    if (!heldHandles_.contains(file)) return;
    if (!call.OnHelper()) {
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return held > 0 || stopAsked_; });
      return;
    }
    ++held;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return stopAsked_; });
    --held;
  }

  Path heldFrom_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<Handle> heldHandles_;
  bool stopAsked_ = false;
};

// The blocks before the stop are those of the sequential pass, whole; nothing after the entry
// being read then is recorded, no file stays open and no helper outlives the run.
TEST(ProcessFileListOnWorkers, AStopAskedWhileSeveralWorkersReadKeepsTheBlocksBeforeIt) {
  FakeFileSystem inner;
  std::vector<Path> paths;
  std::vector<std::u16string> blocks;  // in the list's order: the names sort as they are made
  for (std::uint32_t i = 0; i < 24; ++i) {
    paths.push_back(Named(u"/y/", std::to_string(100 + i)));
    const std::string content = testing::RandomText(i % 3 == 0 ? 5 * Piece : 2 * Piece, i);
    inner.Add(paths.back(), content);
    blocks.push_back(Block(paths.back(), ZlibCrc32(content)));
  }
  HeldFromAFile fs(inner, u"/y/108");
  TextOutputLines out;
  // The stop is asked for at the first question asked while a helper's read is held.
  bool stopAsked = false;
  testing::RecordingProgress progress([&](const testing::RecordingProgress&) {
    if (!stopAsked && fs.held > 0) {
      stopAsked = true;
      fs.AskStop();
    }
    return stopAsked;
  });
  const ReportResult run =
      ProcessFileList(NormalList(paths), fs, out, &progress, Workers(4, Piece));
  fs.End();
  EXPECT_TRUE(run.stopped);
  EXPECT_LT(run.Blocks(), paths.size());
  std::u16string before;
  for (std::size_t i = 0; i < run.Blocks() && i < blocks.size(); ++i) before += blocks[i];
  EXPECT_EQ(out.Text(), before);
  EXPECT_TRUE(run.EveryEntryRead());
  EXPECT_EQ(fs.helperCallsUnderWay, 0);
  EXPECT_EQ(inner.OpenHandles(), 0u);
}

TEST(ProcessFileListOnWorkers, RealFilesInRangesGetTheirStandardChecksum) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  std::vector<Path> paths;
  std::u16string expected;
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{3}, Piece, 5 * Piece + 3, std::size_t{1500000}}) {
    const std::string content = testing::RandomText(size, static_cast<std::uint32_t>(size));
    paths.push_back(folder.Write(Named(u"f", std::to_string(10 + paths.size())), content));
    expected += Block(paths.back(), ZlibCrc32(content));
  }
  for (const unsigned workers : {2u, 7u}) {
    TextOutputLines out;
    const ReportResult run = ProcessFileList(NormalList(paths), fs, out, nullptr, Workers(workers));
    EXPECT_EQ(out.Text(), expected) << workers;
    EXPECT_TRUE(run.EveryEntryRead());
  }
}

}  // namespace
}  // namespace sumvane
