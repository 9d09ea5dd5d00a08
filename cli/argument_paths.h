#pragma once

#include "core/file_list.h"
#include "platform/path.h"

namespace sumvane {

// Turns path arguments into the full paths that the shell or the dialog would deliver, so that
// the name in a block is the file's own name. Links are not resolved: a link keeps its name.
// Windows: the system's full path name ("/" becomes "\", "." and ".." are taken out).
// POSIX: the current folder put in front of a relative path, "." and empty steps taken out;
// ".." stays, because after a link it need not lead back where it came from.
void MakeFullPaths(PathList& paths);

// The comparison that gives the pending list its normal form for this platform's file names.
// Windows: the window's. POSIX, where letter case tells files apart: the same order, but case
// twins both stay.
#ifdef _WIN32
inline constexpr PathComparison FileNameComparison = CompareTextIgnoringCase;
#else
inline constexpr PathComparison FileNameComparison = CompareTextCaseBlindThenExact;
#endif

}  // namespace sumvane
