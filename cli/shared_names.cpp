#include "cli/shared_names.h"

#include "cli/output_text.h"
#include "core/data_check.h"
#include "platform/text_compare.h"

namespace sumvane {

bool TellFilesSharingAName(const std::vector<Path>& paths, TextSink& err) {
  const auto pairs = FilesSharingAName(paths, CompareTextIgnoringCase);
  for (const auto& [first, second] : pairs) {
    err.Write("sumvane-cli: two files of one name, which the updater cannot tell apart: " +
              OutputText(paths[first]) + " and " + OutputText(paths[second]) + "\n");
  }
  return !pairs.empty();
}

std::vector<Path> PathsWithBlocks(const std::vector<Path>& fileList,
                                  const std::vector<Path>& passedOver) {
  std::vector<Path> paths;
  paths.reserve(fileList.size() - passedOver.size());
  std::size_t skipped = 0;
  for (const Path& path : fileList) {
    if (skipped < passedOver.size() && passedOver[skipped] == path) {
      ++skipped;
    } else {
      paths.push_back(path);
    }
  }
  return paths;
}

}  // namespace sumvane
