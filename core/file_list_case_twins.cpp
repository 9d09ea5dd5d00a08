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
  std::sort(entries.begin(), entries.end(),
            [](const Path& a, const Path& b) { return CompareTextCaseBlindThenExact(a, b) < 0; });
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

  list.SetSorted(false);
  list.SetDuplicateRule(StringList::Duplicates::Accept);
  list.BeginUpdate();
  list.Clear();
  for (auto& entry : entries) list.Add(std::move(entry));
  list.EndUpdate();
}

}  // namespace sumvane
