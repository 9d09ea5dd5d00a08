#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/file_list.h"

namespace sumvane {

// A hash that any two names the case-blind comparison calls equal share, on every platform: of
// the names' ASCII letters in lower case, but for i, k and s, which have partners outside ASCII
// (the dotless ı, the long ſ, the Kelvin sign), and of every other unit above ASCII as one mark.
// Names of one hash may still differ; names of two hashes never compare equal.
std::uint64_t CaseBlindHash(std::u16string_view name);

// Names gathered into groups that `compare` calls equal, each group numbered in the order its
// first name was added. Finding a name costs a hash and, among the few names of its key, a
// comparison or two, where sorting would cost n log n comparisons of the locale's.
class NameGroups {
 public:
  // `expected`: about how many names will be added, so that the groups are not spread anew
  // while they grow.
  explicit NameGroups(PathComparison compare, std::size_t expected = 0) : compare_(compare) {
    firstNames_.reserve(expected);
    heads_.reserve(expected);
    next_.reserve(expected);
  }

  // The group of `name`, a new one when no name of a group is equal to it. `name` must outlive
  // this object.
  std::size_t Add(std::u16string_view name);
  // The group of `name`, or Missing.
  std::size_t Find(std::u16string_view name) const;
  std::size_t Count() const { return firstNames_.size(); }

  static constexpr std::size_t Missing = static_cast<std::size_t>(-1);

 private:
  PathComparison compare_;
  std::vector<std::u16string_view> firstNames_;  // by group
  // The groups of one hash, as a chain: the first in `heads_`, each next one in `next_`.
  std::unordered_map<std::uint64_t, std::size_t> heads_;
  std::vector<std::size_t> next_;  // by group
};

}  // namespace sumvane
