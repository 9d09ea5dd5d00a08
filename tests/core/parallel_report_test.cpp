// The report run shared out among threads: the same text, run and progress as the one
// sequential pass, whatever the number of workers.
#include "core/parallel_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "core/file_list.h"
#include "platform/native_file_system.h"
#include "support/fake_file_system.h"
#include "support/forwarding_file_system.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::FakeFileSystem;
using testing::ZlibCrc32;

constexpr std::size_t Piece = ReadBufferSize;
// Small ranges, so that files of a few hundred kilobytes are cut into several.
constexpr std::uint64_t TestRangeBytes = 3 * Piece + 17;

std::string RandomText(std::size_t count, std::uint32_t seed) {
  const auto bytes = testing::RandomBytes(count, seed);
  return {bytes.begin(), bytes.end()};
}

std::u16string Block(PathView path, std::uint32_t crc) {
  TextOutputLines out;
  AppendReportBlock(out, path, crc);
  return out.Text();
}

// `folder` followed by an ASCII `name`, built one character at a time, which GCC 12 does not
// warn about.
Path Named(std::u16string_view folder, std::string_view name) {
  Path path(folder);
  for (const char c : name) path.push_back(static_cast<char16_t>(c));
  return path;
}

PathList NormalList(PathList paths) {
  NormalizePathList(paths);
  return paths;
}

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
      {u"/t/c-one-piece", RandomText(Piece, 1)},
      {u"/t/d-one-range-left", RandomText(Piece + TestRangeBytes, 2)},
      {u"/t/e-two-ranges", RandomText(Piece + TestRangeBytes + 1, 3)},
      {u"/t/f-many-ranges", RandomText(2000000, 4)},
      {u"/t/g-locked", "cannot be opened", [](auto& f) { f.opens = false; }, 0, true},
      // Cut after its first read, below the size that was then told: later ranges come up short.
      {u"/t/h-shrinking", RandomText(1000000, 5),
       [](auto& f) {
         f.shrinkTo = 400000;
         f.reportedSize = 1000000;
       },
       400000},
      // Cut within its first read: the size is then too small to cut into ranges.
      {u"/t/i-shrinking-early", RandomText(500000, 6), [](auto& f) { f.shrinkTo = 10; }, Piece},
      // Longer than the size that was told: the part past it is read after the ranges.
      {u"/t/j-growing", RandomText(700000, 7), grow(700000, RandomText(300000, 8))},
      {u"/t/k-failing-in-a-range", RandomText(1500000, 9),
       [](auto& f) { f.failingOffset = 900000; }, 0, true},
      {u"/t/l-failing-first-read", RandomText(1500000, 10), [](auto& f) { f.failingOffset = 10; },
       0, true},
      {u"/t/m-failing-past-the-told-size", RandomText(700000, 11),
       [&grow](auto& f) {
         grow(700000, RandomText(300000, 12))(f);
         f.failingOffset = 800000;
       },
       0, true},
      {u"/t/n-failing-second-read", RandomText(300000, 13),
       [](auto& f) { f.readsBeforeFailure = 1; }, 0, true},
  };
}

struct TreeRun {
  std::u16string text;
  ReportRun run;
  int reopened = 0;
};

// `workers` 1 is ProcessFileList itself, the one sequential pass.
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
  result.run = workers == 1 ? ProcessFileList(list, fs, out)
                            : ProcessFileListInParallel(list, fs, out, {workers, TestRangeBytes});
  result.text = out.Text();
  result.reopened = fs.reopenCount;
  EXPECT_EQ(fs.OpenHandles(), 0u) << workers << " workers";
  return result;
}

TEST(ProcessFileListInParallel, GivesTheTextOfTheSequentialPassForAnyNumberOfWorkers) {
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
    EXPECT_EQ(result.run.blocks, tree.size() + 1);
    EXPECT_EQ(result.run.passedOver, std::vector<Path>{u"/t/0-missing"});
    EXPECT_EQ(std::set<Path>(result.run.unreadable.begin(), result.run.unreadable.end()),
              std::set<Path>(unreadable.begin(), unreadable.end()));
    if (workers > 1) {
      EXPECT_GT(result.reopened, 0) << "no file was read in ranges";
    }
  }
}

TEST(ProcessFileListInParallel, AFailingRangeGivesZeroAndLeavesTheOtherFilesAlone) {
  const std::string content = RandomText(20 * Piece, 20);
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
    const ReportRun run = ProcessFileListInParallel(
        NormalList({u"/u/a-before", u"/u/b-failing", u"/u/c-after"}), fs, out, {3, 2 * Piece});
    EXPECT_EQ(out.Text(), Block(u"/u/a-before", 891568578) + Block(u"/u/b-failing", 0) +
                              Block(u"/u/c-after", ZlibCrc32(content)));
    EXPECT_EQ(run.unreadable, std::vector<Path>{u"/u/b-failing"});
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

class CountingProgress final : public RunProgress {
 public:
  void BytesRead(std::size_t count) override {
    bytes += count;
    threads.insert(std::this_thread::get_id());
  }
  void EntryDone() override {
    ++entries;
    threads.insert(std::this_thread::get_id());
  }
  std::uint64_t bytes = 0;
  std::size_t entries = 0;
  std::set<std::thread::id> threads;
};

TEST(ProcessFileListInParallel, TellsOutputAndProgressOnTheCallingThreadOnly) {
  FakeFileSystem fs;
  std::vector<Path> paths = {u"/v/missing"};
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < 40; ++i) {
    const std::size_t size = i % 10 == 0 ? 600000 : i * 1000;
    paths.push_back(Named(u"/v/", std::to_string(100 + i)));
    fs.Add(paths.back(), RandomText(size, i));
    total += size;
  }
  ThreadNotingOutput out;
  CountingProgress progress;
  const ReportRun run =
      ProcessFileListInParallel(NormalList(paths), fs, out, {4, TestRangeBytes}, &progress);
  EXPECT_EQ(run.blocks, 40u);
  EXPECT_EQ(progress.entries, 41u);
  EXPECT_EQ(progress.bytes, total);
  EXPECT_EQ(progress.threads, std::set{std::this_thread::get_id()});
  EXPECT_EQ(out.threads, std::set{std::this_thread::get_id()});
}

// Asks to stop once it has heard of `bytesBeforeStop` bytes.
class StoppingProgress final : public RunProgress {
 public:
  explicit StoppingProgress(std::uint64_t bytesBeforeStop) : bytesLeft_(bytesBeforeStop) {}
  void BytesRead(std::size_t count) override {
    bytesLeft_ -= std::min<std::uint64_t>(count, bytesLeft_);
  }
  void EntryDone() override {}
  bool StopRequested() override { return bytesLeft_ == 0; }

 private:
  std::uint64_t bytesLeft_;
};

// A cut file stopped in any of its ranges gets no block, not the value of the part read: the
// range that was stopped is no short one. One worker reads the ranges in order, so that the
// stop falls where the case puts it.
TEST(ProcessFileListInParallel, AStopInAnyRangeOfACutFileGivesItNoBlock) {
  const std::string content = RandomText(Piece + 3 * TestRangeBytes, 21);
  const struct {
    const char* where;
    std::uint64_t bytesBeforeStop;
  } cases[] = {
      {"in the first range", Piece + 1},
      {"in the middle range", Piece + TestRangeBytes + Piece},
      {"in the last range's first read", Piece + 2 * TestRangeBytes + 1},
      {"in the last range's second read", Piece + 2 * TestRangeBytes + Piece + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    FakeFileSystem fs;
    fs.Add(u"/s/a-before", "abc");
    fs.Add(u"/s/b-cut", content);
    fs.Add(u"/s/c-after", "after");
    TextOutputLines out;
    StoppingProgress progress(3 + c.bytesBeforeStop);
    const ReportRun run =
        ProcessFileListInParallel(NormalList({u"/s/a-before", u"/s/b-cut", u"/s/c-after"}), fs, out,
                                  {1, TestRangeBytes}, &progress);
    EXPECT_EQ(out.Text(), Block(u"/s/a-before", 891568578));
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.EntriesDone(), 1u);
    EXPECT_TRUE(run.unreadable.empty());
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

TEST(ProcessFileListInParallel, ABlockComesOutWhileALaterFileIsStillRead) {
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
    const ReportRun run = ProcessFileListInParallel(NormalList(paths), fs, out, {7, Piece});
    EXPECT_EQ(run.blocks, 8u);
    if (fs.heldOnHelper) {
      shown = true;
      EXPECT_TRUE(fs.releasedInTime) << "the blocks before the held file waited for it";
    }
  }
  EXPECT_TRUE(shown) << "the calling thread took the held file every time";
}

TEST(ProcessFileListInParallel, RealFilesInRangesGetTheirStandardChecksum) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  std::vector<Path> paths;
  std::u16string expected;
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{3}, Piece, 5 * Piece + 3, std::size_t{1500000}}) {
    const std::string content = RandomText(size, static_cast<std::uint32_t>(size));
    paths.push_back(folder.Write(Named(u"f", std::to_string(10 + paths.size())), content));
    expected += Block(paths.back(), ZlibCrc32(content));
  }
  for (const unsigned workers : {2u, 7u}) {
    TextOutputLines out;
    const ReportRun run =
        ProcessFileListInParallel(NormalList(paths), fs, out, {workers, TestRangeBytes});
    EXPECT_EQ(out.Text(), expected) << workers;
    EXPECT_TRUE(run.unreadable.empty());
  }
}

}  // namespace
}  // namespace sumvane
