#include "core/file_list.h"

#include <algorithm>
#include <utility>

namespace sumvane {
namespace {

// Thrown from inside the sort, the one way to end it early; caught where it began.
struct NormalizationStopped {};

// Counts the steps of one normalisation and asks the turn between them.
class Steps {
 public:
  explicit Steps(const NormalizeTurn& turn) : turn_(turn) {}
  void Next() {
    if (turn_ && ++count_ % ComparisonsBetweenTurns == 0 && !turn_()) throw NormalizationStopped{};
  }

 private:
  const NormalizeTurn& turn_;
  std::size_t count_ = 0;
};

// Sorts `list` and keeps each path once, as below; false, with the list as it was, where a key
// could not be made.
bool NormalizeByKeys(PathList& list, const PathOrder& order, Steps& steps) {
  struct Keyed {
    std::string key;
    Path* path;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  for (Path& path : list) {
    steps.Next();
    std::optional<std::string> key = order.key(path);
    if (!key) return false;
    keyed.push_back({std::move(*key), &path});
  }
  const auto compare = [&](const Keyed& a, const Keyed& b) {
    steps.Next();
    const int byKey = a.key.compare(b.key);
    return byKey != 0 ? byKey : order.compare(*a.path, *b.path);
  };
  // Stable: of equal paths the one added first comes first and is the one unique keeps.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&](const Keyed& a, const Keyed& b) { return compare(a, b) < 0; });
  keyed.erase(std::unique(keyed.begin(), keyed.end(),
                          [&](const Keyed& a, const Keyed& b) { return compare(a, b) == 0; }),
              keyed.end());
  PathList normal;
  normal.reserve(keyed.size());
  for (Keyed& entry : keyed) normal.push_back(std::move(*entry.path));
  list = std::move(normal);
  return true;
}

}  // namespace

int CompareTextCaseBlindThenExact(PathView a, PathView b) {
  const int caseBlind = CompareTextIgnoringCase(a, b);
  return caseBlind != 0 ? caseBlind : a.compare(b);
}

bool NormalizePathList(PathList& list, const PathOrder& order, const NormalizeTurn& turn) {
  // The locale's comparison of two names costs microseconds under Wine, and a sort makes some
  // n log n of them; with a key made once per name most of them are comparisons of bytes.
  Steps steps(turn);
  const auto less = [&](const Path& a, const Path& b) {
    steps.Next();
    return order.compare(a, b) < 0;
  };
  const auto equal = [&](const Path& a, const Path& b) {
    steps.Next();
    return order.compare(a, b) == 0;
  };
  try {
    // Names from a folder listing often come in this order already: checking costs n
    // comparisons, and one out of order is usually met soon.
    const bool sorted = std::is_sorted(list.begin(), list.end(), less);
    if (sorted || !order.key || !NormalizeByKeys(list, order, steps)) {
      // Stable, so that of equal paths the one added first comes first and is the one unique
      // keeps.
      if (!sorted) std::stable_sort(list.begin(), list.end(), less);
      list.erase(std::unique(list.begin(), list.end(), equal), list.end());
    }
  } catch (const NormalizationStopped&) {
    return false;
  }
  return true;
}

}  // namespace sumvane
