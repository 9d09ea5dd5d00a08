#include "cli/argument_paths.h"

#include "core/file_list.h"
#include "platform/win32/full_path.h"

namespace sumvane {

// A name the system cannot make full, such as an empty one, stays as it was and names nothing.
void MakeFullPaths(std::vector<Path>& paths) {
  for (Path& path : paths) path = FullPathOf(path);
}

StringList NormalFileListOf(std::vector<Path> paths) {
  StringList list;
  for (Path& path : paths) list.Add(std::move(path));
  NormalizeFileList(list);
  return list;
}

}  // namespace sumvane
