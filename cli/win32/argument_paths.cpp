#include "cli/argument_paths.h"

namespace sumvane {

const PathComparison FileNameComparison = CompareTextIgnoringCase;

}  // namespace sumvane
