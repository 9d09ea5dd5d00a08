#pragma once
// The size of one read of the core's reader: the cases cut their files by it.

#include <cstddef>

#include "core/file_checksum.h"

namespace sumvane::testing {

inline constexpr std::size_t Piece = ReadBufferSize;

}  // namespace sumvane::testing
