#pragma once

#include <cstddef>

namespace sumvane {

// Told how a report run advances, for a display of its progress; called on the run's own
// thread. Runs without a display pass none, and then the reading loop pays one test per read.
class RunProgress {
 public:
  virtual ~RunProgress() = default;
  // After every read that delivered bytes.
  virtual void BytesRead(std::size_t count) = 0;
  // After every entry of the list, whether it gave a block or was passed over.
  virtual void EntryDone() = 0;
};

}  // namespace sumvane
