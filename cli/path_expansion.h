#pragma once

#include <vector>

#include "cli/exclusions.h"
#include "cli/file_services.h"
#include "core/file_list.h"
#include "platform/path.h"

namespace sumvane {

// The paths of the arguments and the list file after the patterns and folders in them were
// turned into the files they stand for.
struct ExpandedPaths {
  PathList files;                       // in no particular order; repeats possible
  std::vector<Path> unmatched;          // patterns that matched no file
  std::vector<Path> unreadableFolders;  // folders of the walk, or of a pattern, not read
};

// Expands full paths: on Windows a pattern in the last step stands for the files (never the
// folders) it matches; with `recursive`, a folder stands for every file under it at any depth,
// links to folders met on the way left out, and so are the folders that `exclusions` leaves
// out. A folder named itself is walked even when it is a link or such a folder: it was asked
// for. Every other path stays as it is, for the report to take or pass over.
// With `threads` above 1 the folders are listed on that many threads at once (`disk` asked
// from all of them); what comes back is the same, in the same order, as with one.
ExpandedPaths ExpandPaths(PathList fullPaths, bool recursive, const Exclusions& exclusions,
                          FileServices& disk, unsigned threads = 1);

}  // namespace sumvane
