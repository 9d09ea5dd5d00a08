#include "cli/argument_paths.h"

#include <filesystem>

#include "core/file_list_case_twins.h"
#include "platform/utf.h"

namespace sumvane {

Path FullPathOf(PathView argument) {
  Path joined;
  if (!argument.starts_with(u'/')) {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return Path(argument);
    joined = Utf8ToUtf16(current.native()) + u'/';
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

void NormalizeArgumentList(StringList& list) {
  NormalizeFileListKeepingCaseTwins(list);
}

}  // namespace sumvane
