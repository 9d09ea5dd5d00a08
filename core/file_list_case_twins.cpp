#include "core/file_list_case_twins.h"

#include <algorithm>
#include <vector>

#include "platform/text_compare.h"

namespace sumvane {

int CompareTextCaseBlindThenExact(PathView a, PathView b) {
  const int caseBlind = CompareTextIgnoringCase(a, b);
  return caseBlind != 0 ? caseBlind : a.compare(b);
}

void NormalizeKeepingCaseTwins(std::vector<Path>& paths) {
  const auto less = [](const Path& a, const Path& b) {
    return CompareTextCaseBlindThenExact(a, b) < 0;
  };
  // Names from a folder listing often come in this order already: checking costs n comparisons,
  // sorting n log n, and each comparison folds the letter case of both texts.
  if (!std::is_sorted(paths.begin(), paths.end(), less))
    std::sort(paths.begin(), paths.end(), less);
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
}

}  // namespace sumvane
