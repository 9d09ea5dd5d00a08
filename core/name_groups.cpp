/*
 * Names are matched through a hash table with linear probing. Add and Find hash the name and let
 * SlotOf walk the slots, which hold group numbers; a group's first name and hash sit in two
 * vectors under that number. Add makes room before it looks for a slot, so the slot it finds stays
 * valid and each walk meets an empty slot to end at.
 */
#include "core/name_groups.h"

namespace sumvane {

std::uint64_t CaseBlindHash(std::u16string_view name) {
  // FNV-1a over the folded units.
  std::uint64_t hash = 14695981039346656037u;
  for (char16_t c : name) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    // 'K' becomes 'k' above and then the mark 0x80, which the Kelvin sign gets too, so both hash
    // alike.
    if (c >= 0x80 || c == u'i' || c == u'k' || c == u's') c = 0x80;
    hash = (hash ^ c) * 1099511628211u;
  }
  return hash;
}

NameGroups::NameGroups(PathComparison compare, std::size_t expected) : compare_(compare) {
  firstNames_.reserve(expected);
  hashes_.reserve(expected);
  Reserve(expected);
}

void NameGroups::Reserve(std::size_t groups) {
  // Eight groups fit in 16 slots; a ninth needs 18, so the table doubles to 32.
  std::size_t size = 16;
  while (size < 2 * groups) size *= 2;
  if (size <= slots_.size()) return;
  slots_.assign(size, NoGroup);
  const std::size_t mask = size - 1;
  for (std::size_t group = 0; group < hashes_.size(); ++group) {
    // The kept hashes place the groups again without a comparison: no two groups are equal, so the
    // first empty slot will do.
    std::size_t slot = hashes_[group] & mask;
    while (slots_[slot] != NoGroup) slot = (slot + 1) & mask;
    slots_[slot] = group;
  }
}

std::size_t NameGroups::SlotOf(std::u16string_view name, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  for (; slots_[slot] != NoGroup; slot = (slot + 1) & mask) {
    const std::size_t group = slots_[slot];
    if (hashes_[group] == hash && compare_(firstNames_[group], name) == 0) break;
  }
  return slot;
}

std::size_t NameGroups::Find(std::u16string_view name) const {
  return slots_[SlotOf(name, CaseBlindHash(name))];
}

std::size_t NameGroups::Add(std::u16string_view name) {
  Reserve(Count() + 1);
  const std::uint64_t hash = CaseBlindHash(name);
  const std::size_t slot = SlotOf(name, hash);
  if (slots_[slot] != NoGroup) return slots_[slot];
  slots_[slot] = Count();
  firstNames_.push_back(name);
  hashes_.push_back(hash);
  return slots_[slot];
}

}  // namespace sumvane
