#pragma once

#include <chrono>

namespace sumvane {

// When a long run next turns to something beside its work: the window's message queue, the
// window's progress, the text area, the terminal's progress line, a pipe's gathered blocks. Each
// turn costs the run time (a look at the queue, a redrawn panel, a line written to a slow
// terminal), and a person cannot follow more than a few changes a second; so a turn is due at
// most once every interval after the last. A run that ends within Quiet shows nothing, so that
// a short one does not flash a display nobody can read: the first turn is due once Quiet has
// passed. Times are counted from the run's start on the caller's clock, which this pace never
// reads. This is the one rule of when a turn is due; the paces of the window and the terminal
// are made of it.
class IntervalPace {
 public:
  using Elapsed = std::chrono::nanoseconds;

  constexpr IntervalPace(Elapsed quiet, Elapsed interval) : quiet_(quiet), interval_(interval) {}

  // Whether the quiet time is over `elapsed` after the start.
  constexpr bool Begun(Elapsed elapsed) const { return elapsed >= quiet_; }
  // Whether a turn is due `elapsed` after the start, for a caller that takes it later (Turned).
  constexpr bool DueAt(Elapsed elapsed) const {
    return Begun(elapsed) && (!turned_ || elapsed - last_ >= interval_);
  }
  // True when a turn is due `elapsed` after the start; the caller then takes it.
  constexpr bool Due(Elapsed elapsed) {
    if (!DueAt(elapsed)) return false;
    Turned(elapsed);
    return true;
  }
  // How long after `elapsed` the next turn is due; zero when it is due then.
  constexpr Elapsed Until(Elapsed elapsed) const {
    const Elapsed due = turned_ && last_ + interval_ > quiet_ ? last_ + interval_ : quiet_;
    return due > elapsed ? due - elapsed : Elapsed::zero();
  }
  // A turn ended `elapsed` after the start: the next is due an interval after it.
  constexpr void Turned(Elapsed elapsed) {
    turned_ = true;
    last_ = elapsed;
  }
  // The same, for a pace whose interval follows what a turn cost: the next turns are due
  // `interval` after the last.
  constexpr void Turned(Elapsed elapsed, Elapsed interval) {
    Turned(elapsed);
    interval_ = interval;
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
