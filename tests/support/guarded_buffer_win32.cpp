/*
 * Uses VirtualAlloc and VirtualProtect to place the buffer directly before a PAGE_NOACCESS page.
 */
#include <windows.h>

#include <new>

#include "support/guarded_buffer.h"

namespace sumvane::testing {

GuardedBuffer::GuardedBuffer(std::size_t size) : size_(size) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  const std::size_t dataPages = (size + page - 1) / page;
  mappedSize_ = (dataPages + 1) * page;
  mapping_ = VirtualAlloc(nullptr, mappedSize_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (mapping_ == nullptr) throw std::bad_alloc();
  auto* guard = static_cast<std::uint8_t*>(mapping_) + dataPages * page;
  // VirtualProtect fails without a place to store the old protection, even though nothing reads it
  // here.
  DWORD previous = 0;
  if (!VirtualProtect(guard, page, PAGE_NOACCESS, &previous)) {
    // The destructor does not run when the constructor throws, so the pages are released here.
    VirtualFree(mapping_, 0, MEM_RELEASE);
    throw std::bad_alloc();
  }
  data_ = guard - size;
}

GuardedBuffer::~GuardedBuffer() {
  VirtualFree(mapping_, 0, MEM_RELEASE);
}

}  // namespace sumvane::testing
