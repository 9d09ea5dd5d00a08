/*
 * Rewrites each path of the list in place, using one FullPathMaker throughout.
 */
#include "cli/argument_paths.h"

#include "platform/full_path.h"

namespace sumvane {

void MakeFullPaths(PathList& paths) {
  const FullPathMaker maker;
  for (Path& path : paths) path = maker.FullPathOf(path);
}

}  // namespace sumvane
