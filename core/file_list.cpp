#include "core/file_list.h"

namespace sumvane {

void NormalizeFileList(StringList& list) {
  list.Sort();
  StringList normal;
  normal.SetSorted(true);
  normal.SetDuplicateRule(StringList::Duplicates::Ignore);
  normal.BeginUpdate();
  for (std::size_t i = 0; i < list.Count(); ++i) normal.Add(list[i]);
  normal.EndUpdate();
  list.Assign(normal);
}

}  // namespace sumvane
