#pragma once

#include <chrono>
#include <functional>

namespace sumvane {

// The system's tick count, in milliseconds. It is read from memory that the system keeps
// current, while the precise clock is a call into the system on every read (90 ns under
// Wine): a window run asks after each of its 16,000 reads of a GiB. A tick of up to 16 ms is
// fine for a pace of 25 ms.
struct TickClock {
  using duration = std::chrono::milliseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<TickClock>;
  static constexpr bool is_steady = true;
  static time_point now() noexcept;
};

// Where a window run reads the time: TickClock::now, or a test's clock that moves only when the
// test says, so that what a run shows does not hang on how fast the machine is.
using TickSource = std::function<TickClock::time_point()>;

}  // namespace sumvane
