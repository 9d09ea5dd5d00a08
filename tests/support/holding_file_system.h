#pragma once
// A file system whose calls for one path wait until the test lets them go, as a share that
// stopped answering makes a read wait; and that notes the threads that called it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "support/forwarding_file_system.h"

namespace sumvane::testing {

class HoldingFileSystem final : public ForwardingFileSystem {
 public:
  enum class Held { ExistenceTest, Read };

  HoldingFileSystem(FileSystem& inner, Path heldPath, Held held)
      : ForwardingFileSystem(inner), heldPath_(std::move(heldPath)), held_(held) {}
  // A reader that the run left waiting may still be in a call, or on its way out of the file:
  // it must be done with this object before it goes.
  ~HoldingFileSystem() override {
    Release();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return inCalls_ == 0 && openHeld_ == 0; });
  }

  bool IsExistingFile(PathView path) const override {
    const Call call(*this, held_ == Held::ExistenceTest && path == heldPath_);
    return inner_.IsExistingFile(path);
  }
  Handle OpenForReading(PathView path) override {
    const Call call(*this, false);
    const Handle file = inner_.OpenForReading(path);
    if (file != NoHandle && path == heldPath_) {
      std::lock_guard lock(mutex_);
      heldHandle_ = file;
      ++openHeld_;
    }
    return file;
  }
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    const Call call(*this, held_ == Held::Read && IsHeldHandle(file));
    return inner_.Read(file, buffer);
  }
  void Close(Handle file) override {
    const Call call(*this, false);
    inner_.Close(file);
    std::lock_guard lock(mutex_);
    if (file == heldHandle_) --openHeld_;
  }

  // Waits until a call for the held path waits (true), or `patience` passed (false).
  bool WaitUntilHolding(std::chrono::seconds patience = std::chrono::seconds(10)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [this] { return holding_ > 0; });
  }
  bool Holding() const {
    std::lock_guard lock(mutex_);
    return holding_ > 0;
  }
  // Lets every held call go on, and those to come.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Waits until no call is under way and the held file is closed.
  bool WaitUntilQuiet(std::chrono::seconds patience = std::chrono::seconds(10)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [this] { return inCalls_ == 0 && openHeld_ == 0; });
  }
  std::set<std::thread::id> Callers() const {
    std::lock_guard lock(mutex_);
    return callers_;
  }

 private:
  // One call, from its start to its end; a held one waits for Release in between.
  class Call {
   public:
    Call(const HoldingFileSystem& fs, bool held) : fs_(fs) {
      std::unique_lock lock(fs_.mutex_);
      ++fs_.inCalls_;
      fs_.callers_.insert(std::this_thread::get_id());
      if (!held) return;
      ++fs_.holding_;
      fs_.changed_.notify_all();
      fs_.changed_.wait(lock, [this] { return fs_.released_; });
      --fs_.holding_;
    }
    ~Call() {
      std::lock_guard lock(fs_.mutex_);
      --fs_.inCalls_;
      fs_.changed_.notify_all();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    const HoldingFileSystem& fs_;
  };

  bool IsHeldHandle(Handle file) const {
    std::lock_guard lock(mutex_);
    return openHeld_ > 0 && file == heldHandle_;
  }

  const Path heldPath_;
  const Held held_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Guarded by mutex_.
  mutable int inCalls_ = 0;
  mutable int holding_ = 0;
  mutable std::set<std::thread::id> callers_;
  bool released_ = false;
  Handle heldHandle_ = NoHandle;
  int openHeld_ = 0;
};

}  // namespace sumvane::testing
