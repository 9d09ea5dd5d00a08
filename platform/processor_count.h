#pragma once

namespace sumvane {

// How many processors this process may run on (its affinity), at least 1.
unsigned UsableProcessorCount();

}  // namespace sumvane
