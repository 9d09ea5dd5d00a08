#pragma once
// A stand-in for the ANSI code page where the system's is not at hand: each byte becomes the
// UTF-16 unit of the same value, as ISO 8859-1 has it, and as code page 1252 has it for every
// byte outside 0x80 to 0x9F.

#include <string_view>

#include "platform/path.h"

namespace sumvane::testing {

inline Path WidenedBytes(std::string_view bytes) {
  Path units;
  units.reserve(bytes.size());
  for (const char byte : bytes) units.push_back(static_cast<unsigned char>(byte));
  return units;
}

}  // namespace sumvane::testing
