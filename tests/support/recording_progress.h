#pragma once
// The listener of a run in the tests: notes all that it hears, and asks to stop by the test's
// rule.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "core/run_listener.h"

namespace sumvane::testing {

class RecordingProgress final : public RunListener {
 public:
  // Asked at every question, after it is counted: true stops the run.
  using StopRule = std::function<bool(const RecordingProgress&)>;
  explicit RecordingProgress(StopRule stop = {}) : stop_(std::move(stop)) {}

  void BytesRead(std::size_t count) override {
    bytes += count;
    ++reads;
    threads.insert(std::this_thread::get_id());
  }
  void EntryDone() override {
    ++entries;
    threads.insert(std::this_thread::get_id());
  }
  void LongFile(std::optional<std::uint64_t> size) override {
    longFiles.push_back(size);
    threads.insert(std::this_thread::get_id());
  }
  bool StopRequested() override {
    ++questions;
    return stop_ && stop_(*this);
  }
  void Waiting() override { ++waits; }
  std::chrono::nanoseconds UntilWaiting() override {
    return untilWaiting ? *untilWaiting : RunListener::UntilWaiting();
  }

  std::uint64_t bytes = 0;
  int reads = 0;
  int entries = 0;
  int questions = 0;                                     // StopRequested asked
  int waits = 0;                                         // Waiting told
  std::optional<std::chrono::nanoseconds> untilWaiting;  // a pace of the test's own
  std::vector<std::optional<std::uint64_t>> longFiles;
  std::set<std::thread::id> threads;  // those it was told on

 private:
  StopRule stop_;
};

// Stop rules for the common cases.
inline RecordingProgress::StopRule AfterReads(int reads) {
  return [reads](const RecordingProgress& heard) { return heard.reads >= reads; };
}
inline RecordingProgress::StopRule AtQuestion(int question) {
  return [question](const RecordingProgress& heard) { return heard.questions >= question; };
}

}  // namespace sumvane::testing
