#pragma once

#include <cstdio>
#include <cstdlib>

namespace sumvane {

// Ends the run as a finding when a property does not hold.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace sumvane
