#pragma once

#include <vector>

#include "platform/path.h"
#include "platform/text_compare.h"

namespace sumvane {

// The pending files of one intake, in the order they are to be reported.
using PathList = std::vector<Path>;

// Orders two paths: negative, zero or positive. Zero makes them one entry of the normal form.
using PathComparison = int (*)(PathView a, PathView b);

// The case-blind order of CompareTextIgnoringCase, with ties broken by the exact text (code
// unit by code unit): zero only for the same text. For file systems where letter case tells
// files apart, as on Linux, so that two names differing only in case both stay, side by side.
int CompareTextCaseBlindThenExact(PathView a, PathView b);

// Brings `list` into its normal form: ascending by `compare`, each path once. Of paths that
// compare equal the one added first stays. About n log n comparisons.
void NormalizePathList(PathList& list, PathComparison compare = CompareTextIgnoringCase);

}  // namespace sumvane
