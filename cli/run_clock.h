#pragma once

#include <chrono>

#include "core/clock_source.h"

namespace sumvane {

// The clock of the command line tool's paces: the progress line's and that of the blocks
// gathered for a pipe.
using RunClock = std::chrono::steady_clock;
using RunClockSource = ClockSource<RunClock>;

}  // namespace sumvane
