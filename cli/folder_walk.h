#pragma once

#include <span>
#include <vector>

#include "cli/exclusions.h"
#include "cli/file_services.h"
#include "core/file_list.h"
#include "platform/path.h"

namespace sumvane {

// `name` in `folder`, with a separator between them unless `folder` ends in one.
Path Joined(PathView folder, PathView name);

// What the walk of one folder of -r found under it.
struct WalkedTree {
  PathList files;
  std::vector<Path> unreadableFolders;
};

// The folders and files that ExpandPaths walks, as `files` and `unreadableFolders` receive them
// (added at their ends): every file under
// `top`, links to folders left out and so are the folders that `exclusions` leaves out, each
// folder's files in its listing's order, then the folders under it from its last listed to its
// first. The order matters beyond the normal form: it orders the messages of unreadable
// folders, and of two paths the normal form counts as one it keeps the first.
void WalkFolder(Path top, const Exclusions& exclusions, FileServices& disk, PathList& files,
                std::vector<Path>& unreadableFolders);

// The walks of all of `tops` at once on `threads` threads, the calling one among them, each
// folder listed by whichever thread is free; each tree in the very order that WalkFolder gives
// it, whichever thread listed which folder. `disk` is asked from all of them at once.
std::vector<WalkedTree> WalkFolders(std::span<Path> tops, const Exclusions& exclusions,
                                    FileServices& disk, unsigned threads);

}  // namespace sumvane
