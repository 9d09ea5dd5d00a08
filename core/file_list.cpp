#include "core/file_list.h"

#include <algorithm>

namespace sumvane {
namespace {

// Thrown from inside the sort, the one way to end it early; caught where it began.
struct NormalizationStopped {};

}  // namespace

int CompareTextCaseBlindThenExact(PathView a, PathView b) {
  const int caseBlind = CompareTextIgnoringCase(a, b);
  return caseBlind != 0 ? caseBlind : a.compare(b);
}

bool NormalizePathList(PathList& list, PathComparison compare, const NormalizeTurn& turn) {
  // Under Wine the locale's comparison takes some 2 microseconds: 20,000 names dropped in no
  // order took half a second to sort, too long for a window to leave its messages waiting.
  std::size_t comparisons = 0;
  const auto counted = [&](const Path& a, const Path& b) {
    if (turn && ++comparisons % ComparisonsBetweenTurns == 0 && !turn()) {
      throw NormalizationStopped{};
    }
    return compare(a, b);
  };
  const auto less = [&counted](const Path& a, const Path& b) { return counted(a, b) < 0; };
  const auto equal = [&counted](const Path& a, const Path& b) { return counted(a, b) == 0; };
  try {
    // Names from a folder listing often come in this order already: checking costs n
    // comparisons, sorting n log n, and each comparison folds the letter case of both texts.
    // Stable, so that of equal paths the one added first comes first and is the one unique keeps.
    if (!std::is_sorted(list.begin(), list.end(), less))
      std::stable_sort(list.begin(), list.end(), less);
    list.erase(std::unique(list.begin(), list.end(), equal), list.end());
  } catch (const NormalizationStopped&) {
    return false;
  }
  return true;
}

}  // namespace sumvane
