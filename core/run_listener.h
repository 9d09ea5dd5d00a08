#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace sumvane {

// Told how a report run advances, for a display of its progress, and asked whether it is to go
// on; called on the run's own thread. Runs without a display pass none, and then the reading
// loop pays one test per read.
class RunListener {
 public:
  virtual ~RunListener() = default;
  // After every read that delivered bytes.
  virtual void BytesRead(std::size_t count) = 0;
  // After every entry of the list, whether it gave a block or was passed over.
  virtual void EntryDone() = 0;
  // Once for a file that fills its first read, and so may take many: its size as the system
  // tells it now, for a display of how much of it is read. Small files never ask for it.
  virtual void LongFile(std::optional<std::uint64_t> size) { static_cast<void>(size); }
  // Asked after every read and before every entry: true ends the run there, and the file
  // being read then gets no value.
  virtual bool StopRequested() { return false; }
  // Now and then while the run's own thread waits for others' reads, with nothing else to
  // tell: a window looks at its messages then.
  virtual void Waiting() {}
  // How long the run's own thread may wait for others' reads, from now, before it tells Waiting
  // and asks StopRequested: how long a stop may wait meanwhile. A listener with a pace of its
  // own says when its next turn is due.
  virtual std::chrono::nanoseconds UntilWaiting() { return std::chrono::milliseconds(25); }
};

}  // namespace sumvane
