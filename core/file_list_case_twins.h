#pragma once

#include <vector>

#include "platform/path.h"

namespace sumvane {

// The case-blind order of CompareTextIgnoringCase, with ties broken by the exact text
// (code unit by code unit): zero only for the same text.
int CompareTextCaseBlindThenExact(PathView a, PathView b);

// The normal form for file systems where letter case tells files apart, as on Linux: the same
// case-blind order as NormalizeFileList, but two paths that differ only in letter case both
// stay, the one with the smaller exact text first; only a path given twice is dropped.
void NormalizeKeepingCaseTwins(std::vector<Path>& paths);

}  // namespace sumvane
