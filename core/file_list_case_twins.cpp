#include "core/file_list_case_twins.h"

#include <algorithm>
#include <vector>

#include "platform/text_compare.h"

namespace sumvane {

int CompareTextCaseBlindThenExact(PathView a, PathView b) {
  const int caseBlind = CompareTextIgnoringCase(a, b);
  return caseBlind != 0 ? caseBlind : a.compare(b);
}

void NormalizeFileListKeepingCaseTwins(StringList& list) {
  std::vector<Path> entries;
  entries.reserve(list.Count());
  for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(list[i]);
  const auto less = [](const Path& a, const Path& b) {
    return CompareTextCaseBlindThenExact(a, b) < 0;
  };
  // Names from a folder listing often come in this order already: checking costs n comparisons,
  // sorting n log n, and each comparison folds the letter case of both texts.
  if (!std::is_sorted(entries.begin(), entries.end(), less)) {
    std::sort(entries.begin(), entries.end(), less);
  }
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

  list.SetSorted(false);
  list.SetDuplicateRule(StringList::Duplicates::Accept);
  list.BeginUpdate();
  list.Clear();
  for (auto& entry : entries) list.Add(std::move(entry));
  list.EndUpdate();
}

}  // namespace sumvane
