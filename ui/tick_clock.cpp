/*
 * Reads the system's 64-bit millisecond count, which does not wrap after 49.7 days as the 32-bit
 * one does.
 */
#include "ui/tick_clock.h"

#include <windows.h>

namespace sumvane {

TickClock::time_point TickClock::now() noexcept {
  return time_point(duration(static_cast<rep>(GetTickCount64())));
}

}  // namespace sumvane
