#pragma once

#include <chrono>
#include <optional>

#include "cli/file_services.h"

namespace sumvane {

// The calls of one try at holding the data file of --update, one face per system; the tries
// and the waits between them are WaitForHold's, written once for both. Tests answer them with a
// fake, which holds the file or not as the case needs and keeps its own time.
class HoldCalls {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~HoldCalls() = default;
  // Opens what the name holds now, in place of what an earlier try opened. Nothing once it is
  // open; otherwise the answer itself: a refusal, or the hold of a file not there yet.
  virtual std::optional<HeldBytes> Open() = 0;
  // Locks the opened file without waiting: true once locked, and on a file system without
  // locks, where the check at the replacement is all; false while another holds it.
  virtual bool TryLock() = 0;
  // Whether the name still holds the opened file. The holder before may have put its new file
  // in place while this try waited on the old one; the next try then opens the name again.
  virtual bool NameHoldsOpened() = 0;
  // Reads the opened, locked file whole and gives its hold; refused as Failed when it cannot.
  virtual HeldBytes ReadHeld() = 0;
  // The time the wait is measured in, and the pause between two tries.
  virtual Clock::time_point Now() const;
  virtual void Pause(std::chrono::milliseconds pause);
};

// Between two tries: short beside a person's wait, long beside a try.
inline constexpr std::chrono::milliseconds HoldRetryPause{50};

// Tries to hold the file until a try holds it or gives an answer of its own, pausing between
// tries; refused as Busy when a try that finds another hold comes once `wait` has passed.
HeldBytes WaitForHold(HoldCalls& calls, std::chrono::milliseconds wait);

}  // namespace sumvane
