#include "platform/full_path.h"

#include <algorithm>
#include <filesystem>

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

}  // namespace

FullPathMaker::FullPathMaker() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (!error) {
    currentFolder_.emplace();
    AppendSteps(Utf8ToUtf16(current.native()), *currentFolder_);
  }
}

Path FullPathMaker::FullPathOf(PathView path) const {
  const bool relative = !path.starts_with(u'/');
  if (relative && !currentFolder_) return Path(path);
  Path full;
  // Room for the longest outcome at once; grown step by step, each of many thousands of paths
  // would be allocated several times.
  full.reserve((relative ? currentFolder_->size() : 0) + path.size() + 1);
  if (relative) full.append(*currentFolder_);
  // "file.txt/" names nothing, and must not turn into "file.txt".
  if (AppendSteps(path, full) || full.empty()) full.push_back(u'/');
  return full;
}

}  // namespace sumvane
