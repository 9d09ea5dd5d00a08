#include "cli/argument_paths.h"

#include <filesystem>
#include <optional>

#include "platform/utf.h"

namespace sumvane {

namespace {

// `argument` made full from `currentFolder`; left as it is where that is unknown.
Path FullPathOf(PathView argument, const std::optional<Path>& currentFolder) {
  Path joined;
  if (!argument.starts_with(u'/')) {
    if (!currentFolder) return Path(argument);
    joined = *currentFolder + u'/';
  }
  joined.append(argument);

  Path full;
  std::size_t start = 0;
  bool mustBeFolder = false;
  while (start <= joined.size()) {
    const std::size_t end = std::min(joined.find(u'/', start), joined.size());
    const PathView step = PathView(joined).substr(start, end - start);
    mustBeFolder = step.empty() || step == u".";
    if (!mustBeFolder) full.append(u"/").append(step);
    start = end + 1;
  }
  // "file.txt/" names nothing, and must not turn into "file.txt".
  if (full.empty() || mustBeFolder) full.push_back(u'/');
  return full;
}

}  // namespace

void MakeFullPaths(PathList& paths) {
  // Asked once: the system call costs as much as checksumming a small file.
  std::optional<Path> currentFolder;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (!error) currentFolder = Utf8ToUtf16(current.native());
  for (Path& path : paths) path = FullPathOf(path, currentFolder);
}

}  // namespace sumvane
