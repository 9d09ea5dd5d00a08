#include "core/parallel_report.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "core/crc32_accumulator.h"
#include "core/file_checksum.h"
#include "core/piece_reading.h"
#include "core/ranged_file.h"

namespace sumvane {
namespace {

// How long the calling thread sleeps at most while it waits for others, so that the progress
// of a long read is still told.
constexpr auto ProgressInterval = std::chrono::milliseconds(100);

// Entries are taken in runs of up to this many, so that the workers seldom meet at the counter
// while small files go by at a few microseconds each.
constexpr std::size_t LongestRun = 32;

// Counters that different threads change often each get a cache line of their own.
constexpr std::size_t CacheLine = 64;

using Buffer = std::vector<std::uint8_t>;

struct Entry {
  EntryResult result;  // written by the worker that reads the entry, before `done`
  std::atomic<bool> done{false};
};

struct RangeTask {
  std::shared_ptr<RangedFile> file;
  std::size_t range;
  std::size_t entry;  // the file's place in the list
};

class ParallelReportRun {
 public:
  ParallelReportRun(const PathList& fileList, FileSystem& fs, OutputLines& out,
                    const ParallelReading& reading, RunProgress* progress)
      : fileList_(fileList),
        fs_(fs),
        out_(out),
        reading_(reading),
        progress_(progress),
        entries_(fileList.size()) {}

  ReportRun Run();

 private:
  // The helper threads, stopped and joined however the run ends.
  class Helpers {
   public:
    explicit Helpers(ParallelReportRun& run) : run_(run) {}
    ~Helpers();
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;
    void Start(unsigned count);

   private:
    ParallelReportRun& run_;
    std::vector<std::thread> threads_;
  };

  // What a worker reads is counted for the calling thread, which alone tells `progress_`.
  class CountedReads final : public RunProgress {
   public:
    explicit CountedReads(ParallelReportRun& run) : run_(run) {}
    void BytesRead(std::size_t count) override { run_.CountBytes(count); }
    void EntryDone() override {}

   private:
    ParallelReportRun& run_;
  };

  void HelperLoop();
  bool DoNextTask(Buffer& buffer, bool onCallingThread);
  std::size_t TakeEntries(std::size_t& first);
  void ReadEntry(std::size_t index, Buffer& buffer);
  bool CutIntoRanges(std::size_t index, OpenFile& file, const Crc32Accumulator& head);
  void ReadRange(const RangeTask& task, Buffer& buffer);
  void Finish(std::size_t index);
  void CountBytes(std::size_t count);
  void RecordFinishedEntries();
  void WaitForOthers();

  const PathList& fileList_;
  FileSystem& fs_;
  OutputLines& out_;
  const ParallelReading& reading_;
  RunProgress* progress_;
  CountedReads counted_{*this};

  std::vector<Entry> entries_;
  alignas(CacheLine) std::atomic<std::size_t> nextEntry_{0};
  alignas(CacheLine) std::atomic<std::uint64_t> bytesRead_{0};   // not yet told to `progress_`
  alignas(CacheLine) std::atomic<std::size_t> queuedRanges_{0};  // ranges_.size(), set under mutex_
  std::atomic<bool> callerWaits_{false};

  std::mutex mutex_;
  std::deque<RangeTask> ranges_;           // guarded by mutex_
  std::atomic<bool> stopping_{false};      // set under mutex_
  std::exception_ptr helperFailure_;       // guarded by mutex_
  std::atomic<bool> helperFailed_{false};  // set under mutex_
  std::condition_variable workQueued_;     // for the helpers
  std::condition_variable callerWake_;     // for the calling thread

  // The calling thread's own.
  ReportRun run_;
  std::size_t recorded_ = 0;
};

ParallelReportRun::Helpers::~Helpers() {
  {
    std::lock_guard lock(run_.mutex_);
    run_.stopping_.store(true);
  }
  run_.workQueued_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ParallelReportRun::Helpers::Start(unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    try {
      threads_.emplace_back([this] { run_.HelperLoop(); });
    } catch (const std::system_error&) {
      return;  // the workers there are share the reading
    }
  }
}

ReportRun ParallelReportRun::Run() {
  Buffer buffer(ReadBufferSize);
  Helpers helpers(*this);
  if (!entries_.empty()) helpers.Start(std::max(reading_.workers, 1u) - 1);
  while (recorded_ < entries_.size()) {
    if (helperFailed_.load()) {
      std::lock_guard lock(mutex_);
      std::rethrow_exception(helperFailure_);
    }
    if (!DoNextTask(buffer, true)) WaitForOthers();
    RecordFinishedEntries();
  }
  return std::move(run_);
}

void ParallelReportRun::HelperLoop() {
  try {
    Buffer buffer(ReadBufferSize);
    while (!stopping_.load()) {
      if (DoNextTask(buffer, false)) continue;
      std::unique_lock lock(mutex_);
      workQueued_.wait(lock, [this] { return !ranges_.empty() || stopping_.load(); });
    }
  } catch (...) {
    {
      std::lock_guard lock(mutex_);
      if (!helperFailure_) helperFailure_ = std::current_exception();
      helperFailed_.store(true);
    }
    callerWake_.notify_one();
  }
}

// Ranges come first, so that the workers finish a large file together before they open more.
// The calling thread records what is done after each entry of a run.
bool ParallelReportRun::DoNextTask(Buffer& buffer, bool onCallingThread) {
  if (queuedRanges_.load() > 0) {
    std::optional<RangeTask> task;
    {
      std::lock_guard lock(mutex_);
      if (!ranges_.empty()) {
        task = std::move(ranges_.front());
        ranges_.pop_front();
        queuedRanges_.store(ranges_.size());
      }
    }
    if (task) {
      ReadRange(*task, buffer);
      return true;
    }
  }
  std::size_t first = 0;
  const std::size_t count = TakeEntries(first);
  for (std::size_t index = first; index < first + count; ++index) {
    ReadEntry(index, buffer);
    if (onCallingThread) RecordFinishedEntries();
  }
  return count > 0;
}

// Long runs while many entries are left, shorter ones towards the end, so that the workers end
// together: each run is at most an eighth of a worker's share of what is left.
std::size_t ParallelReportRun::TakeEntries(std::size_t& first) {
  const std::size_t all = entries_.size();
  const std::size_t workers = std::max(reading_.workers, 1u);
  std::size_t next = nextEntry_.load(std::memory_order_relaxed);
  for (;;) {
    if (next >= all) return 0;
    const std::size_t run = std::clamp<std::size_t>((all - next) / (8 * workers), 1, LongestRun);
    if (nextEntry_.compare_exchange_weak(next, next + run)) {
      first = next;
      return run;
    }
  }
}

// The one sequential pass of ComputeFileCRC32, unless the first read filled the buffer and the
// file is large enough to be cut into ranges.
void ParallelReportRun::ReadEntry(std::size_t index, Buffer& buffer) {
  EntryResult& result = entries_[index].result;
  const Path& path = fileList_[index];
  if (!fs_.IsExistingFile(path)) {
    result.passedOver = true;
    return Finish(index);
  }
  OpenFile file(fs_, path);
  if (!file.IsOpen()) {
    result.outcome = ReadOutcome::CouldNotOpen;
    return Finish(index);
  }
  Crc32Accumulator value;
  PiecesEnd end = ReadPieces(file, PieceLimits::Reads(1), buffer, value, &counted_);
  if (end == PiecesEnd::LimitReached) {
    if (value.Length() == buffer.size() && CutIntoRanges(index, file, value)) return;
    end = ReadPieces(file, PieceLimits::All(), buffer, value, &counted_);
  }
  result.outcome = OutcomeOf(end);
  if (result.outcome == ReadOutcome::Complete) result.crc = value.Value();
  Finish(index);
}

// After the first read: queues the rest of the file as ranges when it is long enough.
bool ParallelReportRun::CutIntoRanges(std::size_t index, OpenFile& file,
                                      const Crc32Accumulator& head) {
  std::shared_ptr<RangedFile> ranged = RangedFile::Cut(file, head, reading_.rangeBytes);
  if (!ranged) return false;
  {
    std::lock_guard lock(mutex_);
    for (std::size_t range = 0; range < ranged->RangeCount(); ++range) {
      ranges_.push_back({ranged, range, index});
    }
    queuedRanges_.store(ranges_.size());
  }
  workQueued_.notify_all();
  callerWake_.notify_one();
  return true;
}

void ParallelReportRun::ReadRange(const RangeTask& task, Buffer& buffer) {
  RangedFile& file = *task.file;
  if (!file.ReadRange(task.range, buffer, &counted_)) return;
  EntryResult& result = entries_[task.entry].result;
  result.outcome = file.Finish(buffer, &counted_, result.crc);
  Finish(task.entry);
}

void ParallelReportRun::Finish(std::size_t index) {
  entries_[index].done.store(true);
  // Both stores and loads are sequentially consistent: either the caller sees `done` before it
  // sleeps, or this sees that it sleeps. The lock makes sure it is asleep before the notify.
  if (callerWaits_.load()) {
    { std::lock_guard lock(mutex_); }
    callerWake_.notify_one();
  }
}

void ParallelReportRun::CountBytes(std::size_t count) {
  if (progress_) bytesRead_.fetch_add(count, std::memory_order_relaxed);
}

void ParallelReportRun::RecordFinishedEntries() {
  if (progress_) {
    const std::uint64_t bytes = bytesRead_.exchange(0, std::memory_order_relaxed);
    if (bytes > 0) progress_->BytesRead(static_cast<std::size_t>(bytes));
  }
  while (recorded_ < entries_.size() && entries_[recorded_].done.load()) {
    RecordEntry(run_, out_, fileList_[recorded_], entries_[recorded_].result);
    if (progress_) progress_->EntryDone();
    ++recorded_;
  }
}

// Until the next entry in the list is done, ranges are queued or a helper failed.
void ParallelReportRun::WaitForOthers() {
  std::unique_lock lock(mutex_);
  callerWaits_.store(true);
  callerWake_.wait_for(lock, ProgressInterval, [this] {
    return entries_[recorded_].done.load() || !ranges_.empty() || helperFailed_.load();
  });
  callerWaits_.store(false);
}

}  // namespace

ReportRun ProcessFileListInParallel(const PathList& fileList, FileSystem& fs, OutputLines& out,
                                    const ParallelReading& reading, RunProgress* progress) {
  return ParallelReportRun(fileList, fs, out, reading, progress).Run();
}

}  // namespace sumvane
