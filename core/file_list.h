#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/path.h"
#include "platform/text_compare.h"

namespace sumvane {

// The pending files of one intake, in the order they are to be reported.
using PathList = std::vector<Path>;

// Orders two paths: negative, zero or positive. Zero makes them one entry of the normal form.
using PathComparison = int (*)(PathView a, PathView b);

// Makes a path's sort key for a PathComparison: bytes whose order is the comparison's wherever
// two keys differ, the comparison deciding only between paths of the same key. Nullopt where
// it cannot make one.
using PathSortKey = std::optional<std::string> (*)(PathView path);

// How paths are ordered: by `compare`, and where `key` is given, first by the paths' keys.
struct PathOrder {
  PathComparison compare;
  PathSortKey key = nullptr;
};

// Asked every ComparisonsBetweenTurns steps of a normalisation (a comparison, or a key made):
// false stops it.
using NormalizeTurn = std::function<bool()>;
inline constexpr std::size_t ComparisonsBetweenTurns = 256;

// The case-blind order of CompareTextIgnoringCase, with ties broken by the exact text (code
// unit by code unit): zero only for the same text. For file systems where letter case tells
// files apart, as on Linux, so that two names differing only in case both stay, side by side.
int CompareTextCaseBlindThenExact(PathView a, PathView b);

inline constexpr PathOrder CaseBlindOrder{CompareTextIgnoringCase, TextSortKey};
inline constexpr PathOrder CaseBlindThenExactOrder{CompareTextCaseBlindThenExact, TextSortKey};

// Brings `list` into its normal form: ascending by `order`, each path once. Of paths that
// compare equal the one added first stays. About n log n comparisons (of keys, where the order
// has them, after one key per path), with `turn` asked between them (a window's thread answers
// its messages there). False when `turn` stopped it: the list then holds its paths in no
// particular order, some perhaps emptied.
bool NormalizePathList(PathList& list, const PathOrder& order = CaseBlindOrder,
                       const NormalizeTurn& turn = {});

}  // namespace sumvane
