#include "core/report_engine.h"

#include <algorithm>
#include <atomic>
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
#include "core/readers_by_disk.h"
#include "platform/waiting_call.h"

namespace sumvane {
namespace {

using Buffer = std::vector<std::uint8_t>;

// Readers take entries in runs of up to this many, so that workers seldom meet at the lock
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

// What a run does with an entry that names an existing file.
enum class EntryWork { Read, ExistenceOnly };

// Held by the calling thread and by every reader, so that a reader still waiting in the system
// when its run was given up finds everything it touches still there when it comes back, and
// drops what it brings.
class ReportEngine : public std::enable_shared_from_this<ReportEngine> {
 public:
  ReportEngine(std::shared_ptr<const PathList> fileList, FileSystem& fs, ReportOptions reading,
               EntryWork work)
      : fileList_(std::move(fileList)),
        fs_(fs),
        reading_(std::move(reading)),
        checksum_(reading_.checksum ? std::optional<FileChecksum>(*reading_.checksum)
                                    : std::nullopt),
        work_(work),
        workers_(std::max(reading_.workers, 1u)),
        finished_(fileList_->size()) {}

  // On the calling thread; `out` (when given) and `progress` are used there alone.
  ReportResult Run(OutputLines* out, RunListener* progress);

 private:
  // What a reader reads is told to the calling thread, which alone tells `progress_`; a reader
  // stops reading once the run stops.
  class ReaderProgress final : public RunListener {
   public:
    explicit ReaderProgress(ReportEngine& engine) : engine_(engine) {}
    void BytesRead(std::size_t count) override {
      std::lock_guard lock(engine_.mutex_);
      auto& untold = engine_.untold_;
      if (!untold.empty() && untold.back().kind == ReaderEvent::Bytes) {
        untold.back().value += count;
      } else {
        untold.push_back({ReaderEvent::Bytes, count, std::nullopt});
      }
    }
    void EntryDone() override {}
    void LongFile(std::optional<std::uint64_t> size) override {
      std::lock_guard lock(engine_.mutex_);
      engine_.untold_.push_back({ReaderEvent::LongFile, 0, size});
    }
    bool StopRequested() override {
      std::lock_guard lock(engine_.mutex_);
      return engine_.stopping_;
    }

   private:
    ReportEngine& engine_;
  };

  // The reader threads. However the run ends they are stopped; they are joined, unless the
  // calling thread does not read and the run ended before its last entry: a reader may then be
  // waiting in the system for as long as a share takes to give up, and is left to it, asked to
  // end its wait.
  class Readers {
   public:
    // Where `firstChooses`, one reader, which asks the disks and has the others started.
    Readers(ReportEngine& engine, unsigned count, bool firstChooses);
    ~Readers();
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;
    void Add(unsigned count, bool firstChooses = false);
    std::size_t Count() const { return threads_.size(); }

   private:
    ReportEngine& engine_;
    std::vector<std::thread> threads_;
  };

  void ReaderLoop(bool chooses);
  unsigned WorkersForTheDisks();
  void ChooseWorkers();
  bool WaitForReaders(std::unique_lock<std::mutex>& lock,
                      std::optional<std::chrono::nanoseconds> patience);
  std::optional<Task> TakeTask(std::size_t longestRun);
  void Do(const Task& task, FileSystem::Opener& opener, Buffer& buffer, RunListener* progress);
  std::optional<EntryResult> ReadEntry(std::size_t index, FileSystem::Opener& opener,
                                       Buffer& buffer, RunListener* progress);
  bool CutIntoRanges(std::size_t index, OpenFile& file, const Crc32Accumulator& head);
  void Finish(std::size_t index, const EntryResult& result);
  bool RecordFinished(bool idle);
  bool RecordReady();
  bool TellWhatReadersHeard();
  void Stop();
  bool GivesUpOnReaders() const;

  // Shared with the readers, and never changed while they run.
  const std::shared_ptr<const PathList> fileList_;
  FileSystem& fs_;
  const ReportOptions reading_;
  const std::optional<FileChecksum> checksum_;  // reading_.checksum's, which may not outlive Run
  const EntryWork work_;
  std::atomic<unsigned> workers_;  // set before the readers take work
  bool readersTell_ = false;       // set before the readers start: they report and hear stops
  ReaderProgress readerProgress_{*this};

  std::mutex mutex_;
  std::condition_variable workQueued_;  // for the readers: ranges queued, the run stopping
  std::condition_variable callerWake_;  // the entry the calling thread waits for, or a failure
  // Guarded by mutex_.
  std::optional<std::size_t> callerWaitsFor_;  // the entry the calling thread waits for
  std::size_t nextEntry_ = 0;
  std::deque<Task> ranges_;
  unsigned readersWanted_ = 0;  // more readers, for the calling thread to start
  std::vector<std::optional<EntryResult>> finished_;  // by entry; final once set
  // What the readers heard, in the order they heard it, for the calling thread to tell.
  struct ReaderEvent {
    enum Kind { Bytes, LongFile, EntryFinished } kind;
    std::uint64_t value = 0;            // the bytes read, or the entry finished
    std::optional<std::uint64_t> size;  // of a LongFile
  };
  std::vector<ReaderEvent> untold_;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::vector<std::unique_ptr<WaitingCall>> waitingCalls_;  // one a reader, where it has one

  // The calling thread's own, for the length of Run.
  OutputLines* out_ = nullptr;
  RunListener* progress_ = nullptr;
  bool callerReads_ = true;
  std::vector<bool> toldFinished_;  // by entry, where the readers tell
  ReportResult run_;
  std::size_t recorded_ = 0;
};

ReportEngine::Readers::Readers(ReportEngine& engine, unsigned count, bool firstChooses)
    : engine_(engine) {
  Add(firstChooses ? 1 : count, firstChooses);
}

void ReportEngine::Readers::Add(unsigned count, bool firstChooses) {
  for (unsigned i = 0; i < count; ++i) {
    try {
      const bool chooses = firstChooses && i == 0;
      threads_.emplace_back(
          [shared = engine_.shared_from_this(), chooses] { shared->ReaderLoop(chooses); });
    } catch (const std::system_error&) {
      return;  // the readers there are share the reading
    }
  }
}

ReportEngine::Readers::~Readers() {
  engine_.Stop();
  if (!engine_.GivesUpOnReaders()) {
    for (std::thread& thread : threads_) thread.join();
    return;
  }
  {
    std::lock_guard lock(engine_.mutex_);
    for (const auto& call : engine_.waitingCalls_) call->Cancel();
  }
  for (std::thread& thread : threads_) thread.detach();
}

ReportResult ReportEngine::Run(OutputLines* out, RunListener* progress) {
  out_ = out;
  progress_ = progress;
  readersTell_ = progress != nullptr;
  if (readersTell_) toldFinished_.assign(fileList_->size(), false);
  Buffer buffer;
  run_.entries.reserve(fileList_->size());
  const bool byDisk =
      reading_.workersOnAnUnknownDisk && work_ == EntryWork::Read && !fileList_->empty();
  if (byDisk && reading_.callingThreadReads) workers_ = WorkersForTheDisks();
  const unsigned wanted = fileList_->empty() ? 0 : workers_ - (reading_.callingThreadReads ? 1 : 0);
  // Where the calling thread may not ask, the first reader does, and the others follow.
  Readers running(*this, wanted, byDisk && !reading_.callingThreadReads);
  // Without a reader of its own the run would never end: the calling thread reads after all.
  callerReads_ = reading_.callingThreadReads || running.Count() == 0;
  std::unique_ptr<FileSystem::Opener> opener;
  if (callerReads_) {
    buffer.resize(ReadBufferSize);
    opener = fs_.NewOpener();
  }
  bool idle = false;
  while (RecordFinished(idle)) {
    // The listener's pace bounds a wait (how long Esc may wait), not a look for work, which
    // always comes with a wake-up; asked, as the listener always is, outside the lock.
    std::optional<std::chrono::nanoseconds> patience;
    if (progress_) patience = progress_->UntilWaiting();
    std::unique_lock lock(mutex_);
    if (readersWanted_ > 0) {
      const unsigned more = std::exchange(readersWanted_, 0);
      lock.unlock();
      running.Add(more);
      continue;
    }
    if (callerReads_) {
      if (std::optional<Task> task = TakeTask(1)) {
        lock.unlock();
        Do(*task, *opener, buffer, progress_);
        idle = false;
        continue;
      }
    }
    idle = !WaitForReaders(lock, patience);
  }
  return std::move(run_);
}

// Under mutex_: waits for the entry next in order, ranges for the calling thread to read, or a
// failure; at most `patience`, when given. False when that time ran out.
bool ReportEngine::WaitForReaders(std::unique_lock<std::mutex>& lock,
                                  std::optional<std::chrono::nanoseconds> patience) {
  const auto ready = [this] {
    return finished_[recorded_].has_value() || (callerReads_ && !ranges_.empty()) ||
           readersWanted_ > 0 || failure_;
  };
  callerWaitsFor_ = recorded_;
  bool woken = true;
  if (patience) {
    woken = callerWake_.wait_for(lock, *patience, ready);
  } else {
    callerWake_.wait(lock, ready);
  }
  callerWaitsFor_.reset();
  return woken;
}

void ReportEngine::ReaderLoop(bool chooses) {
  try {
    fs_.StartReaderThread();
    {
      std::unique_ptr<WaitingCall> call = WaitingCall::OfThisThread();
      std::lock_guard lock(mutex_);
      if (call) waitingCalls_.push_back(std::move(call));
    }
    if (chooses) ChooseWorkers();
    const std::unique_ptr<FileSystem::Opener> opener = fs_.NewOpener();
    Buffer buffer(ReadBufferSize);
    for (;;) {
      std::optional<Task> task;
      {
        std::unique_lock lock(mutex_);
        workQueued_.wait(lock,
                         [&] { return stopping_ || (task = TakeTask(LongestRun)).has_value(); });
        if (!task) return;
      }
      // Without a listener there is nothing to tell, and only the run's end stops a reader.
      Do(*task, *opener, buffer, readersTell_ ? &readerProgress_ : nullptr);
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
    stopping_ = true;
    workQueued_.notify_all();
    callerWake_.notify_all();
  }
}

unsigned ReportEngine::WorkersForTheDisks() {
  return ReadersFor(SeekPenaltyOfFiles(*fileList_, fs_), workers_,
                    *reading_.workersOnAnUnknownDisk);
}

// On the one reader the run starts with, before it takes work.
void ReportEngine::ChooseWorkers() {
  const unsigned workers = WorkersForTheDisks();
  {
    std::lock_guard lock(mutex_);
    workers_ = workers;
    readersWanted_ = workers - 1;
  }
  if (workers > 1) callerWake_.notify_one();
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
  const std::size_t left = fileList_->size() - nextEntry_;
  if (left == 0) return std::nullopt;
  const std::size_t run = std::clamp<std::size_t>(left / (8 * workers_), 1, longestRun);
  Task task{nextEntry_, run, nullptr};
  nextEntry_ += run;
  return task;
}

void ReportEngine::Do(const Task& task, FileSystem::Opener& opener, Buffer& buffer,
                      RunListener* progress) {
  if (!task.cut) {
    for (std::size_t entry = task.entry; entry < task.entry + task.entries; ++entry) {
      // A reader that comes back from a long wait after the run stopped touches no more files.
      if (progress && progress->StopRequested()) return;
      if (std::optional<EntryResult> result = ReadEntry(entry, opener, buffer, progress)) {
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
std::optional<EntryResult> ReportEngine::ReadEntry(std::size_t index, FileSystem::Opener& opener,
                                                   Buffer& buffer, RunListener* progress) {
  EntryResult result;
  const Path& path = (*fileList_)[index];
  std::optional<OpenFile> file;
  // A run that may give up on its readers tests and opens in two calls, and a reader that waited
  // long in the test opens nothing once the run has stopped.
  if (work_ == EntryWork::ExistenceOnly || checksum_ || !reading_.callingThreadReads) {
    result.passedOver = !fs_.IsExistingFile(path);
    if (result.passedOver || work_ == EntryWork::ExistenceOnly) return result;
    if (progress && progress->StopRequested()) {
      result.outcome = ReadOutcome::Stopped;
      return result;
    }
    if (checksum_) {
      result.outcome = (*checksum_)(path, result.crc, progress);
      return result;
    }
    file.emplace(fs_, path);
  } else {
    const FileSystem::ExistingFile found = opener.OpenExisting(path);
    if (!found.exists) {
      result.passedOver = true;
      return result;
    }
    file.emplace(fs_, found.handle);
  }
  // With one worker there is no one to share the ranges with.
  const bool mayCut = workers_ > 1;
  const std::optional<ReadOutcome> outcome = ReadOpenFileInPieces(
      *file, buffer, result.crc, progress, [&](OpenFile& open, const Crc32Accumulator& head) {
        return mayCut && CutIntoRanges(index, open, head);
      });
  if (!outcome) return std::nullopt;  // cut into ranges
  result.outcome = *outcome;
  return result;
}

bool ReportEngine::CutIntoRanges(std::size_t index, OpenFile& file, const Crc32Accumulator& head) {
  std::unique_ptr<RangedFile> ranged =
      RangedFile::Cut(file, (*fileList_)[index], head, reading_.rangeBytes);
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
    if (readersTell_) untold_.push_back({ReaderEvent::EntryFinished, index, std::nullopt});
    awaited = callerWaitsFor_ == index;
  }
  // Only the entry next in order lets the calling thread go on.
  if (awaited) callerWake_.notify_one();
}

// On the calling thread: records, in the list's order, every entry finished so far and tells
// the progress what the readers heard, in the order they heard it, so that the reads of a long
// file count for it and not for the small files before it; then, after a wait that brought
// nothing, that it waits, with its display up to date. False when the run is over: every entry
// recorded, or the run stopped.
bool ReportEngine::RecordFinished(bool idle) {
  if (!TellWhatReadersHeard() || !RecordReady()) return false;
  if (idle && progress_) progress_->Waiting();
  if (progress_ && progress_->StopRequested()) {
    // What the readers finished before the stop keeps its blocks, as if the stop came after.
    if (!TellWhatReadersHeard() || !RecordReady()) return false;
    run_.stopped = true;
    return false;
  }
  return true;
}

// Tells the progress what the readers heard since the last call, in their order, recording each
// entry whose end comes. False when the run is over.
bool ReportEngine::TellWhatReadersHeard() {
  std::vector<ReaderEvent> events;
  {
    std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    events.swap(untold_);
  }
  for (const ReaderEvent& event : events) {
    switch (event.kind) {
      case ReaderEvent::Bytes:
        progress_->BytesRead(static_cast<std::size_t>(event.value));
        break;
      case ReaderEvent::LongFile:
        progress_->LongFile(event.size);
        break;
      case ReaderEvent::EntryFinished:
        toldFinished_[static_cast<std::size_t>(event.value)] = true;
        if (!RecordReady()) return false;
        break;
    }
  }
  return true;
}

// Records every entry, in the list's order, that is finished with all before it: where the
// readers tell, those whose end has been told, so that an entry is never told done before the
// reads that came before its end. False when the run is over.
bool ReportEngine::RecordReady() {
  std::size_t ready = recorded_;
  if (readersTell_) {
    while (ready < toldFinished_.size() && toldFinished_[ready]) ++ready;
  } else {
    std::lock_guard lock(mutex_);
    while (ready < finished_.size() && finished_[ready]) ++ready;
  }
  // Entries before `ready` are final: no reader touches them again.
  for (; recorded_ < ready; ++recorded_) {
    const EntryResult& result = *finished_[recorded_];
    if (result.outcome == ReadOutcome::Stopped) {
      run_.stopped = true;
      return false;
    }
    if (out_) {
      RecordEntry(run_, *out_, (*fileList_)[recorded_], result, reading_.localVersion);
    } else {
      run_.entries.push_back(result);
    }
    if (progress_) progress_->EntryDone();
  }
  return recorded_ < finished_.size();
}

// On the calling thread, once the run is over.
bool ReportEngine::GivesUpOnReaders() const {
  return !reading_.callingThreadReads && recorded_ < fileList_->size();
}

void ReportEngine::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workQueued_.notify_all();
  callerWake_.notify_one();
}

// The list as the run's readers hold it: a copy where they may outlive the call, since the
// caller's list may change meanwhile; the caller's own, unowned, where they never do.
std::shared_ptr<const PathList> ListForReaders(const PathList& fileList,
                                               const ReportOptions& reading) {
  if (reading.callingThreadReads) return {std::shared_ptr<const PathList>(), &fileList};
  return std::make_shared<const PathList>(fileList);
}

}  // namespace

ReportResult ProcessFileList(const PathList& fileList, FileSystem& fs, OutputLines& out,
                             RunListener* progress, const ReportOptions& reading) {
  const auto engine = std::make_shared<ReportEngine>(ListForReaders(fileList, reading), fs, reading,
                                                     EntryWork::Read);
  return engine->Run(&out, progress);
}

std::optional<PathList> ExistingFiles(PathList names, FileSystem& fs, RunListener* progress,
                                      const ReportOptions& testing) {
  const auto tested = std::make_shared<const PathList>(std::move(names));
  const auto engine = std::make_shared<ReportEngine>(tested, fs, testing, EntryWork::ExistenceOnly);
  const ReportResult run = engine->Run(nullptr, progress);
  if (run.stopped) return std::nullopt;
  PathList existing;
  for (std::size_t i = 0; i < run.entries.size(); ++i) {
    if (run.entries[i].HasBlock()) existing.push_back((*tested)[i]);
  }
  return existing;
}

}  // namespace sumvane
