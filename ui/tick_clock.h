#pragma once

#include <chrono>

#include "core/clock_source.h"

namespace sumvane {

// The system's tick count, in milliseconds. It is read from memory that the system keeps
// current, while the precise clock is a call into the system on every read, and a window run
// asks the time after every read (docs/performance.md has what each costs). A tick's
// coarseness is well within the window's pace.
struct TickClock {
  using duration = std::chrono::milliseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<TickClock>;
  static constexpr bool is_steady = true;
  static time_point now() noexcept;
};

// Where a window run reads the time: TickClock::now, or a test's clock.
using TickSource = ClockSource<TickClock>;

}  // namespace sumvane
