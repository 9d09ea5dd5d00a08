#include "core/file_list.h"

#include <algorithm>
#include <memory>
#include <string_view>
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

// The sort keys of one normalisation, one after another in blocks, not each in an allocation of
// its own: at a million paths, a string for each key costs about as much again as its bytes.
class KeyStore {
 public:
  std::string_view Add(std::string_view key) {
    if (room_ < key.size()) {
      room_ = std::max(BlockBytes, key.size());
      blocks_.push_back(std::make_unique<char[]>(room_));
      next_ = blocks_.back().get();
    }
    char* const at = next_;
    std::copy(key.begin(), key.end(), at);
    next_ += key.size();
    room_ -= key.size();
    return {at, key.size()};
  }

 private:
  static constexpr std::size_t BlockBytes = std::size_t{1} << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;  // in the last block
  std::size_t room_ = 0;  // left there
};

// Sorts `list` and keeps each path once, as below; false, with the list as it was, where a key
// could not be made.
bool NormalizeByKeys(PathList& list, const PathOrder& order, Steps& steps) {
  struct Keyed {
    std::string_view key;
    Path* path;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  {
    KeyStore keys;
    for (Path& path : list) {
      steps.Next();
      const std::optional<std::string> key = order.key(path);
      if (!key) return false;
      keyed.push_back({keys.Add(*key), &path});
    }
    const auto compare = [&](const Keyed& a, const Keyed& b) {
      steps.Next();
      const int byKey = a.key.compare(b.key);
      return byKey != 0 ? byKey : order.compare(*a.path, *b.path);
    };
    // Of equal paths the one added first comes first, as in a stable sort, and is the one
    // unique keeps; the paths' places in the list tell which, with no buffer for a stable sort.
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
      const int byOrder = compare(a, b);
      return byOrder != 0 ? byOrder < 0 : a.path < b.path;
    });
    keyed.erase(std::unique(keyed.begin(), keyed.end(),
                            [&](const Keyed& a, const Keyed& b) { return compare(a, b) == 0; }),
                keyed.end());
  }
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
