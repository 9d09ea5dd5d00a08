#pragma once

#include <chrono>

namespace sumvane {

// When a long run next turns to something beside its work: the window's message queue, the
// window's progress, the terminal's progress line. Each turn costs the run time (a look at the
// queue, a redrawn panel, a line written to a slow terminal), and a person cannot follow more
// than a few changes a second; so a turn is due at most once every Interval. A run that ends
// within Quiet shows nothing, so that a short one does not flash a display nobody can read:
// the first turn is due once Quiet has passed. Times are counted from the run's start on the
// caller's clock, which this pace never reads.
class IntervalPace {
 public:
  using Elapsed = std::chrono::nanoseconds;

  constexpr IntervalPace(Elapsed quiet, Elapsed interval) : quiet_(quiet), interval_(interval) {}

  // Whether the quiet time is over `elapsed` after the start.
  constexpr bool Begun(Elapsed elapsed) const { return elapsed >= quiet_; }
  // True when a turn is due `elapsed` after the start; the caller then takes it.
  constexpr bool Due(Elapsed elapsed) {
    if (!Begun(elapsed) || (turned_ && elapsed - last_ < interval_)) return false;
    turned_ = true;
    last_ = elapsed;
    return true;
  }
  // What the last turn showed is gone: the next one is due as soon as the quiet time is over.
  constexpr void Again() { turned_ = false; }

 private:
  Elapsed quiet_;
  Elapsed interval_;
  bool turned_ = false;
  Elapsed last_{};
};

}  // namespace sumvane
