/*
 * Uses mmap and mprotect to place the buffer directly before a PROT_NONE page.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "support/guarded_buffer.h"

namespace sumvane::testing {

GuardedBuffer::GuardedBuffer(std::size_t size) : size_(size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounded up to whole pages: with 4096-byte pages, 5000 bytes take 2 data pages and data_ starts
  // 3192 bytes into the mapping; size 0 leaves the guard page alone.
  const std::size_t dataPages = (size + page - 1) / page;
  mappedSize_ = (dataPages + 1) * page;
  mapping_ = mmap(nullptr, mappedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping_ == MAP_FAILED) throw std::bad_alloc();
  auto* guard = static_cast<std::uint8_t*>(mapping_) + dataPages * page;
  if (mprotect(guard, page, PROT_NONE) != 0) {
    munmap(mapping_, mappedSize_);
    throw std::bad_alloc();
  }
  data_ = guard - size;
}

GuardedBuffer::~GuardedBuffer() {
  munmap(mapping_, mappedSize_);
}

}  // namespace sumvane::testing
