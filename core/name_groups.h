#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/file_list.h"

namespace sumvane {

// A hash that any two names the case-blind comparison calls equal share, on every platform: of
// the names' ASCII letters in lower case, but for i, k and s, which have partners outside ASCII
// (the dotless ı, the long ſ, the Kelvin sign), and of every other unit above ASCII as one mark.
// Names of one hash may still differ; names of two hashes never compare equal.
std::uint64_t CaseBlindHash(std::u16string_view name);

// Names gathered into groups that `compare` calls equal, each group numbered in the order its
// first name was added. Finding a name costs a hash and, among the few names of its hash, a
// comparison or two, where sorting would cost n log n comparisons of the locale's. The groups
// are found through a table of their own (open addressing), not a node for each: a run or a data
// file of ten thousand names would otherwise make ten thousand allocations here.
class NameGroups {
 public:
  // `expected`: about how many names will be added, so that the table is not laid out anew
  // while it grows.
  explicit NameGroups(PathComparison compare, std::size_t expected = 0);

  // The group of `name`, a new one when no name of a group is equal to it. `name` must outlive
  // this object.
  std::size_t Add(std::u16string_view name);
  // The group of `name`, or Missing.
  std::size_t Find(std::u16string_view name) const;
  std::size_t Count() const { return firstNames_.size(); }

  static constexpr std::size_t Missing = static_cast<std::size_t>(-1);

 private:
  // The slot where `name`, of `hash`, is or would go.
  std::size_t SlotOf(std::u16string_view name, std::uint64_t hash) const;
  // Makes room for at least `groups` groups at most half full.
  void Reserve(std::size_t groups);

  PathComparison compare_;
  std::vector<std::u16string_view> firstNames_;  // by group
  std::vector<std::uint64_t> hashes_;            // by group
  // A power of two of slots, each empty (NoGroup) or a group; a group sits in the first slot
  // from its hash on that no other group took before it.
  std::vector<std::size_t> slots_;
  static constexpr std::size_t NoGroup = Missing;
};

}  // namespace sumvane
