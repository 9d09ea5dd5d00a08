/*
 * Repeats open, lock and name check until one try settles the hold, sleeping between tries and
 * measuring the wait on a steady clock.
 */
#include "cli/hold_wait.h"

#include <thread>

namespace sumvane {

HoldCalls::Clock::time_point HoldCalls::Now() const {
  return Clock::now();
}

void HoldCalls::Pause(std::chrono::milliseconds pause) {
  std::this_thread::sleep_for(pause);
}

HeldBytes WaitForHold(HoldCalls& calls, std::chrono::milliseconds wait) {
  const HoldCalls::Clock::time_point deadline = calls.Now() + wait;
  for (;;) {
    if (std::optional<HeldBytes> answer = calls.Open()) return std::move(*answer);
    if (calls.TryLock() && calls.NameHoldsOpened()) return calls.ReadHeld();
    // The deadline is looked at after a try, so a wait of zero still makes one.
    if (calls.Now() >= deadline) return HeldBytes::Refused(ReplaceOutcome::Busy);
    calls.Pause(HoldRetryPause);
  }
}

}  // namespace sumvane
