#include "cli/argument_paths.h"

#include "platform/win32/full_path.h"

namespace sumvane {

// A name the system cannot make full, such as an empty one, stays as it was and names nothing.
void MakeFullPaths(PathList& paths) {
  for (Path& path : paths) path = FullPathOf(path);
}

}  // namespace sumvane
