/*
 * Allocates and locks global memory, throwing on failure; a constructor that throws leaves its
 * destructor unrun, so nothing is freed or unlocked.
 */
#include "widgets/global_memory.h"

#include "widgets/win32_error.h"

namespace sumvane::widgets {

GlobalMemory::GlobalMemory(UINT flags, std::size_t bytes) : memory_(GlobalAlloc(flags, bytes)) {
  if (!memory_) ThrowLastError("GlobalAlloc");
}

GlobalMemoryLock::GlobalMemoryLock(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {
  if (!data_) ThrowLastError("GlobalLock");
}

}  // namespace sumvane::widgets
