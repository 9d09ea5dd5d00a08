#pragma once

#include <functional>

namespace sumvane {

// Where a run's paces read the time: the clock's own now, or a test's clock that moves only
// when the test says, so that what a run shows does not hang on how fast the machine is. Every
// read of the time that paces a run goes through one of these.
template <class Clock>
using ClockSource = std::function<typename Clock::time_point()>;

}  // namespace sumvane
