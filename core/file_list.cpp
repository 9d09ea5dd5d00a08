#include "core/file_list.h"

#include <algorithm>

namespace sumvane {

int CompareTextCaseBlindThenExact(PathView a, PathView b) {
  const int caseBlind = CompareTextIgnoringCase(a, b);
  return caseBlind != 0 ? caseBlind : a.compare(b);
}

void NormalizePathList(PathList& list, PathComparison compare) {
  const auto less = [compare](const Path& a, const Path& b) { return compare(a, b) < 0; };
  // Names from a folder listing often come in this order already: checking costs n comparisons,
  // sorting n log n, and each comparison folds the letter case of both texts. Stable, so that
  // of equal paths the one added first comes first and is the one unique keeps.
  if (!std::is_sorted(list.begin(), list.end(), less))
    std::stable_sort(list.begin(), list.end(), less);
  const auto equal = [compare](const Path& a, const Path& b) { return compare(a, b) == 0; };
  list.erase(std::unique(list.begin(), list.end(), equal), list.end());
}

}  // namespace sumvane
