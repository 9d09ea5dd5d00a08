/*
 * Counts the set bits of the process's affinity mask, so 0b1011 gives 3.
 */
#include "platform/processor_count.h"

#include <windows.h>

#include <bit>
#include <cstdint>

namespace sumvane {

unsigned UsableProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<std::uintptr_t>(process)));
  }
  // A process with threads in several processor groups can get a zero mask.
  return 1;
}

}  // namespace sumvane
