#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sumvane {

// Where a long run stands: file `file` (counted from 1) of `files`, with `read` bytes of it read
// so far, of `size` where the system told it. A file of one read says nothing of its bytes.
struct RunPosition {
  std::size_t file = 1;
  std::size_t files = 1;
  std::uint64_t read = 0;
  std::optional<std::uint64_t> size;
};

// "File 3 of 12: 1.5 of 40.0 GB read", in the units Explorer shows; what the window's panel and
// sumvane-cli's terminal line both say of a run.
std::string PositionText(const RunPosition& position);

// 200,000: thousands parted by commas, as the window's own English.
std::string CountText(std::size_t number);

}  // namespace sumvane
