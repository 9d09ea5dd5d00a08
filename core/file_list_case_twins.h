#pragma once

#include "core/string_list.h"

namespace sumvane {

// The case-blind order of CompareTextIgnoringCase, with ties broken by the exact text
// (code unit by code unit): zero only for the same text.
int CompareTextCaseBlindThenExact(PathView a, PathView b);

// The normal form for file systems where letter case tells files apart, as on Linux: the same
// case-blind order as NormalizeFileList, but two paths that differ only in letter case both
// stay, the one with the smaller exact text first; only a path given twice is dropped.
// The list comes out plain, in that order.
void NormalizeFileListKeepingCaseTwins(StringList& list);

}  // namespace sumvane
