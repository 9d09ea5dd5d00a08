#include "cli/argument_paths.h"
#include "cli/command_line.h"

namespace sumvane {

const PathOrder FileNameOrder = CaseBlindOrder;

// What Windows users type first; no file name can hold "?".
const std::u16string_view PlatformHelpSwitch = u"/?";

}  // namespace sumvane
