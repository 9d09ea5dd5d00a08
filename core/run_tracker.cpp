#include "core/run_tracker.h"

#include <algorithm>

namespace sumvane {

void RunTracker::BytesRead(std::size_t count) {
  if (longFile_) longFileRead_ += count;
}

void RunTracker::EntryDone() {
  ++entriesDone_;
  longFile_ = false;
  longFileRead_ = 0;
  longFileSize_.reset();
}

void RunTracker::LongFile(std::optional<std::uint64_t> size) {
  longFile_ = true;
  longFileRead_ = 0;
  longFileSize_ = size;
}

RunPosition RunTracker::Position() const {
  RunPosition position;
  position.files = std::max<std::size_t>(entries_, 1);
  position.file = std::min(entriesDone_ + 1, position.files);
  if (longFile_) {
    position.read = longFileRead_;
    position.size = longFileSize_;
  }
  return position;
}

std::uint64_t RunTracker::StepsDone(std::uint64_t stepsPerFile) const {
  std::uint64_t steps = std::min(entriesDone_, entries_) * stepsPerFile;
  if (longFile_ && longFileSize_ && *longFileSize_ > 0) {
    steps += std::min(longFileRead_, *longFileSize_) * stepsPerFile / *longFileSize_;
  }
  return steps;
}

}  // namespace sumvane
