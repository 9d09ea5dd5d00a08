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

#include "core/crc32.h"
#include "core/crc32_combine.h"
#include "core/file_checksum.h"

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

// A large file cut into ranges. The handle it was first read through stays open until the
// last range is read; every range is read through a handle of its own.
struct RangedFile {
  struct Range {
    std::uint64_t begin;
    std::uint64_t end;
    std::uint32_t crc = 0;
    std::uint64_t delivered = 0;  // below end - begin when the file ended inside the range
  };

  RangedFile(std::size_t index, OpenFile opened, std::uint32_t headValue, std::uint64_t toldSize)
      : entry(index), file(std::move(opened)), headCrc(headValue), size(toldSize) {}

  std::size_t entry;
  OpenFile file;
  std::uint32_t headCrc;  // of the bytes before the first range
  std::uint64_t size;     // when the ranges were cut: the last one ends there
  std::vector<Range> ranges;
  std::atomic<std::size_t> unread{0};
  std::atomic<bool> failed{false};
};

struct RangeTask {
  std::shared_ptr<RangedFile> file;
  std::size_t range;
};

std::span<const std::uint8_t> First(const Buffer& buffer, std::ptrdiff_t count) {
  return std::span(buffer).first(static_cast<std::size_t>(count));
}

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

  void HelperLoop();
  bool DoNextTask(Buffer& buffer, bool onCallingThread);
  std::size_t TakeEntries(std::size_t& first);
  void ReadEntry(std::size_t index, Buffer& buffer);
  bool CutIntoRanges(std::size_t index, OpenFile& file, std::uint32_t value, Buffer& buffer);
  void ReadRange(const RangeTask& task, Buffer& buffer);
  void FinishRangedFile(RangedFile& file, Buffer& buffer);
  void Finish(std::size_t index);
  void CountBytes(std::ptrdiff_t count);
  void RecordFinishedEntries();
  void WaitForOthers();

  const PathList& fileList_;
  FileSystem& fs_;
  OutputLines& out_;
  const ParallelReading& reading_;
  RunProgress* progress_;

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
  std::uint32_t value = Crc32Start;
  for (bool first = true;; first = false) {
    const std::ptrdiff_t delivered = file.Read(buffer);
    if (delivered == 0) break;
    if (delivered < 0) {
      result.outcome = ReadOutcome::ReadFailed;
      return Finish(index);
    }
    value = Crc32Update(value, First(buffer, delivered));
    CountBytes(delivered);
    if (first && static_cast<std::size_t>(delivered) == buffer.size() &&
        CutIntoRanges(index, file, value, buffer)) {
      return;
    }
  }
  result.crc = ~value;
  Finish(index);
}

// After the first read: queues the rest of the file as ranges when it is long enough.
bool ParallelReportRun::CutIntoRanges(std::size_t index, OpenFile& file, std::uint32_t value,
                                      Buffer& buffer) {
  const std::uint64_t head = buffer.size();
  const std::optional<std::uint64_t> size = file.Size();
  const std::uint64_t rangeBytes = std::max<std::uint64_t>(reading_.rangeBytes, 1);
  if (!size || *size <= head || *size - head <= rangeBytes) return false;

  auto ranged = std::make_shared<RangedFile>(index, std::move(file), ~value, *size);
  for (std::uint64_t begin = head; begin < *size; begin += std::min(rangeBytes, *size - begin)) {
    ranged->ranges.push_back({begin, begin + std::min(rangeBytes, *size - begin)});
  }
  ranged->unread.store(ranged->ranges.size());
  {
    std::lock_guard lock(mutex_);
    for (std::size_t range = 0; range < ranged->ranges.size(); ++range) {
      ranges_.push_back({ranged, range});
    }
    queuedRanges_.store(ranges_.size());
  }
  workQueued_.notify_all();
  callerWake_.notify_one();
  return true;
}

void ParallelReportRun::ReadRange(const RangeTask& task, Buffer& buffer) {
  RangedFile& file = *task.file;
  RangedFile::Range& range = file.ranges[task.range];
  if (!file.failed.load()) {
    OpenFile own = file.file.Reopen();
    bool failed = !own.IsOpen();
    std::uint32_t value = Crc32Start;
    std::uint64_t at = range.begin;
    while (!failed && at < range.end) {
      const std::size_t wanted =
          static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), range.end - at));
      const std::ptrdiff_t delivered = own.ReadAt(at, std::span(buffer).first(wanted));
      if (delivered == 0) break;  // the file has become shorter
      failed = delivered < 0 || file.failed.load();
      if (failed) break;
      value = Crc32Update(value, First(buffer, delivered));
      CountBytes(delivered);
      at += static_cast<std::uint64_t>(delivered);
    }
    if (failed) file.failed.store(true);
    range.crc = ~value;
    range.delivered = at - range.begin;
  }
  if (file.unread.fetch_sub(1) == 1) FinishRangedFile(file, buffer);
}

// On the thread that read the last range, once every range is in.
void ParallelReportRun::FinishRangedFile(RangedFile& file, Buffer& buffer) {
  EntryResult& result = entries_[file.entry].result;
  if (file.failed.load()) {
    result.outcome = ReadOutcome::ReadFailed;
    return Finish(file.entry);
  }
  std::uint32_t crc = file.headCrc;
  bool ended = false;
  for (const RangedFile::Range& range : file.ranges) {
    crc = Crc32Combine(crc, range.crc, range.delivered);
    ended = range.delivered < range.end - range.begin;
    if (ended) break;
  }
  if (!ended) {
    // Whatever was written past the size the file had when it was cut.
    std::uint32_t value = ~crc;
    for (std::uint64_t at = file.size;;) {
      const std::ptrdiff_t delivered = file.file.ReadAt(at, buffer);
      if (delivered == 0) break;
      if (delivered < 0) {
        result.outcome = ReadOutcome::ReadFailed;
        return Finish(file.entry);
      }
      value = Crc32Update(value, First(buffer, delivered));
      CountBytes(delivered);
      at += static_cast<std::uint64_t>(delivered);
    }
    crc = ~value;
  }
  result.crc = crc;
  Finish(file.entry);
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

void ParallelReportRun::CountBytes(std::ptrdiff_t count) {
  if (progress_) bytesRead_.fetch_add(static_cast<std::uint64_t>(count), std::memory_order_relaxed);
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
