#include "cli/argument_paths.h"

#include <filesystem>
#include <optional>

#include "platform/utf.h"

namespace sumvane {

namespace {

// Appends every step of `path` to `full` after a "/", but for empty steps and "."; true when
// the last step was one of those, so that the path names at most a folder.
bool AppendSteps(PathView path, Path& full) {
  bool mustBeFolder = false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(u'/', start), path.size());
    const PathView step = path.substr(start, end - start);
    mustBeFolder = step.empty() || step == u".";
    if (!mustBeFolder) full.append(u"/").append(step);
    start = end + 1;
  }
  return mustBeFolder;
}

// `argument` made full from `currentFolder`, whose steps are already taken out as AppendSteps
// takes them out (empty for the root); left as it is where the current folder is unknown.
Path FullPathOf(PathView argument, const std::optional<Path>& currentFolder) {
  const bool relative = !argument.starts_with(u'/');
  if (relative && !currentFolder) return Path(argument);
  Path full;
  // Room for the longest outcome at once; grown step by step, each of many thousands of paths
  // would be allocated several times.
  full.reserve((relative ? currentFolder->size() : 0) + argument.size() + 1);
  if (relative) full.append(*currentFolder);
  // "file.txt/" names nothing, and must not turn into "file.txt".
  if (AppendSteps(argument, full) || full.empty()) full.push_back(u'/');
  return full;
}

}  // namespace

void MakeFullPaths(PathList& paths) {
  // Asked once, and its steps taken out once: the system call costs as much as checksumming a
  // small file.
  std::optional<Path> currentFolder;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (!error) {
    currentFolder.emplace();
    AppendSteps(Utf8ToUtf16(current.native()), *currentFolder);
  }
  for (Path& path : paths) path = FullPathOf(path, currentFolder);
}

}  // namespace sumvane
