#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sumvane::testing {

// Bytes that end exactly where an inaccessible page begins, so that a kernel reading even
// one byte past the end crashes the test instead of passing by luck. Their start is as
// aligned as the length makes it: size bytes before a page boundary.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::size_t size);
  ~GuardedBuffer();
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;

  std::span<std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  void* mapping_ = nullptr;
  std::size_t mappedSize_ = 0;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace sumvane::testing
