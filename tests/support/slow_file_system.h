#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "support/forwarding_file_system.h"

namespace sumvane::testing {

// Another file system's files, each read taking `readTime` longer, as from a slow disk or a
// network share; and a look into the run, on its own thread, before every read.
class SlowFileSystem final : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  std::chrono::milliseconds readTime{0};
  // Called before every read with the files opened so far and the reads of the last opened
  // one, this read included: (3, 1) is the first read of the third file.
  std::function<void(int file, int read)> beforeRead;
  // Called before every existence test with the number of tests so far, this one included.
  std::function<void(int tested)> beforeExistenceTest;
  std::atomic<int> opened = 0;

  bool IsExistingFile(PathView path) const override {
    ++tested_;
    if (beforeExistenceTest) beforeExistenceTest(tested_);
    return inner_.IsExistingFile(path);
  }
  Handle OpenForReading(PathView path) override {
    ++opened;
    readsOfFile_ = 0;
    return inner_.OpenForReading(path);
  }
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    Slow();
    return inner_.Read(file, buffer);
  }

 private:
  void Slow() {
    const int read = ++readsOfFile_;
    if (beforeRead) beforeRead(opened, read);
    if (readTime.count() > 0) std::this_thread::sleep_for(readTime);
  }

  std::atomic<int> readsOfFile_ = 0;
  mutable int tested_ = 0;
};

}  // namespace sumvane::testing
