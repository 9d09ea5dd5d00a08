/*
 * Adds up a run's events into a position and a step count; EntryDone clears all that belongs to
 * one file, so the next starts from zero.
 */
#include "core/run_tracker.h"

#include <algorithm>

namespace sumvane {

void RunTracker::BytesRead(std::size_t count) {
  entryRead_ += count;
}

void RunTracker::EntryDone() {
  ++entriesDone_;
  entryRead_ = 0;
  longFile_ = false;
  longFileSize_.reset();
}

void RunTracker::LongFile(std::optional<std::uint64_t> size) {
  longFile_ = true;
  longFileSize_ = size;
}

RunPosition RunTracker::Position() const {
  RunPosition position;
  position.files = std::max<std::size_t>(entries_, 1);
  position.file = std::min(entriesDone_ + 1, position.files);
  if (longFile_) {
    position.read = entryRead_;
    position.size = longFileSize_;
  }
  return position;
}

std::uint64_t RunTracker::StepsDone(std::uint64_t stepsPerFile) const {
  std::uint64_t steps = std::min(entriesDone_, entries_) * stepsPerFile;
  if (longFile_ && longFileSize_ && *longFileSize_ > 0) {
    // The cap keeps a file that grew after its size was taken within one entry's steps. With 100
    // steps, 1 of 4 bytes gives 25.
    steps += std::min(entryRead_, *longFileSize_) * stepsPerFile / *longFileSize_;
  }
  return steps;
}

}  // namespace sumvane
