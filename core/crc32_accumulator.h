#pragma once

#include <cstdint>
#include <span>

#include "core/crc32.h"
#include "core/crc32_combine.h"

namespace sumvane {

// A CRC-32 being worked out: bytes added in order, in pieces of any size; the value of what
// was added; and the value of a neighbouring run of bytes, worked out apart, joined on. It
// keeps the running value's convention (start from Crc32Start, complement at the end) to
// itself, so that no caller complements by hand.
class Crc32Accumulator {
 public:
  void Add(std::span<const std::uint8_t> bytes) {
    running_ = Crc32Update(running_, bytes);
    length_ += bytes.size();
  }
  // The bytes of `next` follow those added here, as if they had been added one by one.
  void Join(const Crc32Accumulator& next) {
    running_ = ~Crc32Combine(Value(), next.Value(), next.length_);
    length_ += next.length_;
  }
  // The CRC-32 of the bytes added so far.
  std::uint32_t Value() const { return ~running_; }
  std::uint64_t Length() const { return length_; }

 private:
  std::uint32_t running_ = Crc32Start;
  std::uint64_t length_ = 0;
};

}  // namespace sumvane
