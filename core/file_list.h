#pragma once

#include "core/string_list.h"

namespace sumvane {

// Brings the pending list into its normal form: ascending by the case-blind comparison of
// the user's locale, each path once (of equal paths the first in sorted order stays). From
// then on the list keeps itself sorted and ignores equal additions.
void NormalizeFileList(StringList& list);

}  // namespace sumvane
