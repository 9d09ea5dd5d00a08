#pragma once

#include <windows.h>

#include <cstddef>

namespace sumvane::widgets {

// A block of global memory, freed unless its ownership was handed to the system.
class GlobalMemory {
 public:
  GlobalMemory(UINT flags, std::size_t bytes);
  ~GlobalMemory() {
    if (memory_) GlobalFree(memory_);
  }
  GlobalMemory(const GlobalMemory&) = delete;
  GlobalMemory& operator=(const GlobalMemory&) = delete;

  HGLOBAL Handle() const { return memory_; }
  // After a call that took the block over (SetClipboardData succeeding): no longer ours.
  HGLOBAL Release() {
    const HGLOBAL released = memory_;
    memory_ = nullptr;
    return released;
  }

 private:
  HGLOBAL memory_;
};

// The lock on a block of movable global memory, undone however the writing ends.
class GlobalMemoryLock {
 public:
  explicit GlobalMemoryLock(HGLOBAL memory);
  ~GlobalMemoryLock() { GlobalUnlock(memory_); }
  GlobalMemoryLock(const GlobalMemoryLock&) = delete;
  GlobalMemoryLock& operator=(const GlobalMemoryLock&) = delete;

  void* Data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace sumvane::widgets
