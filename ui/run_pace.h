#pragma once

#include <chrono>

#include "core/interval_pace.h"
#include "ui/tick_clock.h"

namespace sumvane {

// When a report run, which holds the window's one thread, turns to the window. Windows calls a
// window that has not looked at its messages for five seconds "Not Responding", and a user
// sees a stuck window well before that; so the run looks at them every QueueInterval. The look
// is paced by time, not by piece or by file, so that its cost stays the same whether a run
// reads a few large files or many small ones. A run that ends within ShowAfter looks as if it
// had never let go: until then only messages that others sent and wait on are answered, and
// the window neither shows progress nor takes input. From then on it takes every message, and
// its progress is told every DisplayInterval.
class RunPace {
 public:
  using Clock = TickClock;
  static constexpr std::chrono::milliseconds QueueInterval{25};
  static constexpr std::chrono::milliseconds ShowAfter{500};
  static constexpr std::chrono::milliseconds DisplayInterval{150};

  explicit RunPace(Clock::time_point start) : start_(start) {}

  // True at most once every QueueInterval; the caller then looks.
  bool LookDue(Clock::time_point now) { return look_.Due(now - start_); }
  // How long after `now` the next look is due: the longest the run may wait for its readers.
  IntervalPace::Elapsed UntilLookDue(Clock::time_point now) const {
    return look_.Until(now - start_);
  }
  bool Shown(Clock::time_point now) const { return display_.Begun(now - start_); }
  // True at most once every DisplayInterval once the run is shown, and at once when it is first
  // shown.
  bool DisplayDue(Clock::time_point now) { return display_.Due(now - start_); }

 private:
  Clock::time_point start_;
  // The queue was as good as looked at when the user's command came.
  IntervalPace look_{QueueInterval, QueueInterval};
  IntervalPace display_{ShowAfter, DisplayInterval};
};

}  // namespace sumvane
