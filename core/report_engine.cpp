#include "core/report.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/crc32_accumulator.h"
#include "core/file_checksum.h"
#include "core/piece_reading.h"
#include "core/ranged_file.h"

namespace sumvane {
namespace {

// While the calling thread waits for the others, it tells the progress of their reads this
// often: a timer for the display, not a look for work, which always comes with a wake-up.
constexpr auto ProgressInterval = std::chrono::milliseconds(100);

using Buffer = std::vector<std::uint8_t>;

// Helpers take entries in runs of up to this many, so that workers seldom meet at the lock
// while small files go by at a few microseconds each. The calling thread takes one at a time:
// it records the blocks, each as soon as it and all before it are done.
constexpr std::size_t LongestRun = 32;

// A file cut into ranges, and how many of them are still to be read: the worker that reads the
// last one finishes the file.
struct CutFile {
  std::unique_ptr<RangedFile> file;
  std::size_t unread;  // guarded by the engine's lock
};

// One piece of work: a run of entries of the list, or one range of a file cut into ranges.
struct Task {
  std::size_t entry;
  std::size_t entries = 1;       // from `entry` on; for a whole entry only
  std::shared_ptr<CutFile> cut;  // null for whole entries
  std::size_t range = 0;
};

class ReportEngine {
 public:
  ReportEngine(const PathList& fileList, FileSystem& fs, OutputLines& out,
               const ReportOptions& reading, RunListener* progress)
      : fileList_(fileList),
        fs_(fs),
        out_(out),
        reading_(reading),
        progress_(progress),
        finished_(fileList.size()) {}

  ReportResult Run();

 private:
  // What a helper thread reads is told to the calling thread, which alone tells `progress_`;
  // a helper stops reading once the run stops.
  class HelperProgress final : public RunListener {
   public:
    explicit HelperProgress(ReportEngine& engine) : engine_(engine) {}
    void BytesRead(std::size_t count) override {
      std::lock_guard lock(engine_.mutex_);
      engine_.untoldBytes_ += count;
    }
    void EntryDone() override {}
    void LongFile(std::optional<std::uint64_t> size) override {
      std::lock_guard lock(engine_.mutex_);
      engine_.untoldLongFiles_.push_back(size);
    }
    bool StopRequested() override {
      std::lock_guard lock(engine_.mutex_);
      return engine_.stopping_;
    }

   private:
    ReportEngine& engine_;
  };

  // The helper threads, stopped and joined however the run ends.
  class Helpers {
   public:
    Helpers(ReportEngine& engine, unsigned count) : engine_(engine) {
      for (unsigned i = 0; i < count; ++i) {
        try {
          threads_.emplace_back([this] { engine_.HelperLoop(); });
        } catch (const std::system_error&) {
          return;  // the workers there are share the reading
        }
      }
    }
    ~Helpers() {
      engine_.Stop();
      for (std::thread& thread : threads_) thread.join();
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

   private:
    ReportEngine& engine_;
    std::vector<std::thread> threads_;
  };

  void HelperLoop();
  std::optional<Task> TakeTask(std::size_t longestRun);
  void Do(const Task& task, Buffer& buffer, RunListener* progress);
  std::optional<EntryResult> ReadEntry(std::size_t index, Buffer& buffer, RunListener* progress);
  bool CutIntoRanges(std::size_t index, OpenFile& file, const Crc32Accumulator& head);
  void Finish(std::size_t index, const EntryResult& result);
  bool RecordFinished();
  void Stop();

  const PathList& fileList_;
  FileSystem& fs_;
  OutputLines& out_;
  const ReportOptions& reading_;
  RunListener* progress_;
  HelperProgress helperProgress_{*this};

  std::mutex mutex_;
  std::condition_variable workQueued_;  // for the helpers: ranges queued, the run stopping
  std::condition_variable callerWake_;  // the entry the calling thread waits for, or a failure
  // Guarded by mutex_.
  std::optional<std::size_t> callerWaitsFor_;  // the entry the calling thread waits for
  std::size_t nextEntry_ = 0;
  std::deque<Task> ranges_;
  std::vector<std::optional<EntryResult>> finished_;  // by entry; final once set
  std::uint64_t untoldBytes_ = 0;
  std::vector<std::optional<std::uint64_t>> untoldLongFiles_;  // sizes of LongFile
  bool stopping_ = false;
  std::exception_ptr failure_;

  // The calling thread's own.
  ReportResult run_;
  std::size_t recorded_ = 0;
};

ReportResult ReportEngine::Run() {
  Buffer buffer(ReadBufferSize);
  run_.entries.reserve(fileList_.size());
  const unsigned helpers = fileList_.empty() ? 0 : std::max(reading_.workers, 1u) - 1;
  const Helpers running(*this, helpers);
  while (RecordFinished()) {
    std::unique_lock lock(mutex_);
    if (std::optional<Task> task = TakeTask(1)) {
      lock.unlock();
      Do(*task, buffer, progress_);
      continue;
    }
    const auto ready = [this] {
      return finished_[recorded_].has_value() || !ranges_.empty() || failure_;
    };
    callerWaitsFor_ = recorded_;
    if (progress_) {
      callerWake_.wait_for(lock, ProgressInterval, ready);
    } else {
      callerWake_.wait(lock, ready);
    }
    callerWaitsFor_.reset();
  }
  return std::move(run_);
}

void ReportEngine::HelperLoop() {
  try {
    Buffer buffer(ReadBufferSize);
    for (;;) {
      std::optional<Task> task;
      {
        std::unique_lock lock(mutex_);
        workQueued_.wait(lock,
                         [&] { return stopping_ || (task = TakeTask(LongestRun)).has_value(); });
        if (!task) return;
      }
      // Without a listener there is nothing to tell, and only the run's end stops a helper.
      Do(*task, buffer, progress_ ? &helperProgress_ : nullptr);
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
    stopping_ = true;
    workQueued_.notify_all();
    callerWake_.notify_all();
  }
}

// Under mutex_. Ranges come first, so that the workers finish a cut file together before
// they open more. Runs of entries are long while many are left and shorter towards the end,
// so that the workers end together: at most an eighth of a worker's share of what is left.
std::optional<Task> ReportEngine::TakeTask(std::size_t longestRun) {
  if (stopping_) return std::nullopt;
  if (!ranges_.empty()) {
    Task task = std::move(ranges_.front());
    ranges_.pop_front();
    return task;
  }
  const std::size_t left = fileList_.size() - nextEntry_;
  if (left == 0) return std::nullopt;
  const std::size_t workers = std::max(reading_.workers, 1u);
  const std::size_t run = std::clamp<std::size_t>(left / (8 * workers), 1, longestRun);
  Task task{nextEntry_, run, nullptr};
  nextEntry_ += run;
  return task;
}

void ReportEngine::Do(const Task& task, Buffer& buffer, RunListener* progress) {
  if (!task.cut) {
    for (std::size_t entry = task.entry; entry < task.entry + task.entries; ++entry) {
      if (std::optional<EntryResult> result = ReadEntry(entry, buffer, progress)) {
        Finish(entry, *result);
      }
    }
  } else {
    task.cut->file->ReadRange(task.range, buffer, progress);
    bool last;
    {
      std::lock_guard lock(mutex_);
      last = --task.cut->unread == 0;
    }
    if (last) {
      EntryResult result;
      result.outcome = task.cut->file->Finish(buffer, progress, result.crc);
      Finish(task.entry, result);
    }
  }
}

// The entry's result; nothing when its file was cut into ranges for any worker to read.
std::optional<EntryResult> ReportEngine::ReadEntry(std::size_t index, Buffer& buffer,
                                                   RunListener* progress) {
  EntryResult result;
  const Path& path = fileList_[index];
  if (reading_.checksum) {
    result.passedOver = !fs_.IsExistingFile(path);
    if (!result.passedOver) result.outcome = (*reading_.checksum)(path, result.crc, progress);
    return result;
  }
  const FileSystem::ExistingFile found = fs_.OpenExistingFile(path);
  if (!found.exists) {
    result.passedOver = true;
    return result;
  }
  OpenFile file(fs_, found.handle);
  // With one worker there is no one to share the ranges with.
  const bool mayCut = reading_.workers > 1;
  const std::optional<ReadOutcome> outcome = ReadOpenFileInPieces(
      file, buffer, result.crc, progress, [&](OpenFile& open, const Crc32Accumulator& head) {
        return mayCut && CutIntoRanges(index, open, head);
      });
  if (!outcome) return std::nullopt;  // cut into ranges
  result.outcome = *outcome;
  return result;
}

bool ReportEngine::CutIntoRanges(std::size_t index, OpenFile& file, const Crc32Accumulator& head) {
  std::unique_ptr<RangedFile> ranged = RangedFile::Cut(file, head, reading_.rangeBytes);
  if (!ranged) return false;
  const std::size_t count = ranged->RangeCount();
  const auto cut = std::make_shared<CutFile>(CutFile{std::move(ranged), count});
  {
    std::lock_guard lock(mutex_);
    for (std::size_t range = 0; range < count; ++range) ranges_.push_back({index, 1, cut, range});
  }
  workQueued_.notify_all();
  callerWake_.notify_one();
  return true;
}

void ReportEngine::Finish(std::size_t index, const EntryResult& result) {
  bool awaited;
  {
    std::lock_guard lock(mutex_);
    finished_[index] = result;
    awaited = callerWaitsFor_ == index;
  }
  // Only the entry next in order lets the calling thread go on.
  if (awaited) callerWake_.notify_one();
}

// On the calling thread: records, in the list's order, every entry finished so far and tells
// the progress. False when the run is over: every entry recorded, or the run stopped.
bool ReportEngine::RecordFinished() {
  std::size_t ready = recorded_;
  std::uint64_t bytes = 0;
  std::vector<std::optional<std::uint64_t>> longFiles;
  {
    std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    while (ready < finished_.size() && finished_[ready]) ++ready;
    bytes = std::exchange(untoldBytes_, 0);
    longFiles.swap(untoldLongFiles_);
  }
  if (progress_) {
    for (const auto& size : longFiles) progress_->LongFile(size);
    if (bytes > 0) progress_->BytesRead(static_cast<std::size_t>(bytes));
  }
  // Entries before `ready` are final: no worker touches them again.
  for (; recorded_ < ready; ++recorded_) {
    const EntryResult& result = *finished_[recorded_];
    if (result.outcome == ReadOutcome::Stopped) {
      run_.stopped = true;
      return false;
    }
    RecordEntry(run_, out_, fileList_[recorded_], result, reading_.localVersion);
    if (progress_) progress_->EntryDone();
  }
  if (recorded_ == finished_.size()) return false;
  if (progress_ && progress_->StopRequested()) {
    run_.stopped = true;
    return false;
  }
  return true;
}

void ReportEngine::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workQueued_.notify_all();
  callerWake_.notify_one();
}

}  // namespace

ReportResult ProcessFileList(const PathList& fileList, FileSystem& fs, OutputLines& out,
                             RunListener* progress, const ReportOptions& reading) {
  return ReportEngine(fileList, fs, out, reading, progress).Run();
}

}  // namespace sumvane
