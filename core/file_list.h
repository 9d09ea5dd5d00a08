#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/path.h"
#include "platform/text_compare.h"

namespace sumvane {

// The pending files of one intake, in the order they are to be reported.
using PathList = std::vector<Path>;

// Orders two paths: negative, zero or positive. Zero makes them one entry of the normal form.
using PathComparison = int (*)(PathView a, PathView b);

// Asked every ComparisonsBetweenTurns comparisons of a normalisation: false stops it.
using NormalizeTurn = std::function<bool()>;
inline constexpr std::size_t ComparisonsBetweenTurns = 256;

// The case-blind order of CompareTextIgnoringCase, with ties broken by the exact text (code
// unit by code unit): zero only for the same text. For file systems where letter case tells
// files apart, as on Linux, so that two names differing only in case both stay, side by side.
int CompareTextCaseBlindThenExact(PathView a, PathView b);

// Brings `list` into its normal form: ascending by `compare`, each path once. Of paths that
// compare equal the one added first stays. About n log n comparisons, with `turn` asked between
// them (a window's thread answers its messages there). False when `turn` stopped it: the list
// then holds its paths in no particular order, some perhaps emptied.
bool NormalizePathList(PathList& list, PathComparison compare = CompareTextIgnoringCase,
                       const NormalizeTurn& turn = {});

}  // namespace sumvane
