#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/run_position.h"

namespace sumvane {

// Where a report run stands, kept from the events that a RunListener hears: the one rule for
// the window's panel and taskbar button and for the terminal's progress line. A file's bytes
// count from its first read, which comes before it is known to be long (LongFile), to its
// entry's end; they are shown only for a long file, since a file of one read says nothing of
// its bytes.
class RunTracker {
 public:
  explicit RunTracker(std::size_t entries) : entries_(entries) {}

  void BytesRead(std::size_t count);
  void EntryDone();
  void LongFile(std::optional<std::uint64_t> size);

  // The file being read, counted from 1 and never past the last (the last stays shown once it
  // is done), with its bytes read and its size when it is a long file.
  RunPosition Position() const;
  std::size_t EntriesDone() const { return entriesDone_; }
  // How much of the whole run is done, in `stepsPerFile` steps for each entry: the entries
  // done, and of a long file of known size the part read.
  std::uint64_t StepsDone(std::uint64_t stepsPerFile) const;

 private:
  std::size_t entries_;
  std::size_t entriesDone_ = 0;
  std::uint64_t entryRead_ = 0;  // of the entry being read
  bool longFile_ = false;
  std::optional<std::uint64_t> longFileSize_;
};

}  // namespace sumvane
