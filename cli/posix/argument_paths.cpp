#include "cli/argument_paths.h"
#include "cli/command_line.h"

namespace sumvane {

const PathOrder FileNameOrder = CaseBlindThenExactOrder;

// "/?" is a path here: the shell may even have expanded a pattern to it.
const std::u16string_view PlatformHelpSwitch;

}  // namespace sumvane
