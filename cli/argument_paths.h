#pragma once

#include <vector>

#include "core/string_list.h"
#include "platform/path.h"

namespace sumvane {

// Turns path arguments into the full paths that the shell or the dialog would deliver, so that
// the name in a block is the file's own name. Links are not resolved: a link keeps its name.
// Windows: the system's full path name ("/" becomes "\", "." and ".." are taken out).
// POSIX: the current folder put in front of a relative path, "." and empty steps taken out;
// ".." stays, because after a link it need not lead back where it came from.
void MakeFullPaths(std::vector<Path>& paths);

// The pending list of `paths` in the normal form for this platform's file names. Windows:
// NormalizeFileList. POSIX, where letter case tells files apart: the same order, but case
// twins both stay (NormalizeKeepingCaseTwins). The paths are moved, never copied: with many
// thousands of them, copies would be most of the program's memory.
StringList NormalFileListOf(std::vector<Path> paths);

}  // namespace sumvane
