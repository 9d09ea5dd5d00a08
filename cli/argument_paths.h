#pragma once

#include "core/file_list.h"
#include "platform/path.h"

namespace sumvane {

// Turns path arguments into the full paths that the shell or the dialog would deliver, so that
// the name in a block is the file's own name: FullPathMaker's, for every path of the list.
void MakeFullPaths(PathList& paths);

// The order that gives the pending list its normal form for this platform's file names.
// Windows: the window's. POSIX, where letter case tells files apart: the same order, but case
// twins both stay.
extern const PathOrder FileNameOrder;

}  // namespace sumvane
