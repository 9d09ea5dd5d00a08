#pragma once

#include <span>
#include <vector>

#include "core/string_list.h"
#include "platform/path.h"

namespace sumvane {

// The path arguments as the full paths that the shell or the dialog would deliver, so that the
// name in a block is the file's own name. Links are not resolved: a link keeps its name.
// Windows: the system's full path name ("/" becomes "\", "." and ".." are taken out).
// POSIX: the current folder put in front of a relative path, "." and empty steps taken out;
// ".." stays, because after a link it need not lead back where it came from.
std::vector<Path> FullPathsOf(std::span<const Path> arguments);

// The pending list's normal form for this platform's file names. Windows: NormalizeFileList.
// POSIX, where letter case tells files apart: the same order, but case twins both stay.
void NormalizeArgumentList(StringList& list);

}  // namespace sumvane
