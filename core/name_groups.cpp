#include "core/name_groups.h"

namespace sumvane {

std::uint64_t CaseBlindHash(std::u16string_view name) {
  // FNV-1a over the folded units.
  std::uint64_t hash = 14695981039346656037u;
  for (char16_t c : name) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c >= 0x80 || c == u'i' || c == u'k' || c == u's') c = 0x80;
    hash = (hash ^ c) * 1099511628211u;
  }
  return hash;
}

std::size_t NameGroups::Find(std::u16string_view name) const {
  const auto head = heads_.find(CaseBlindHash(name));
  if (head == heads_.end()) return Missing;
  for (std::size_t group = head->second; group != Missing; group = next_[group]) {
    if (compare_(firstNames_[group], name) == 0) return group;
  }
  return Missing;
}

std::size_t NameGroups::Add(std::u16string_view name) {
  const auto head = heads_.try_emplace(CaseBlindHash(name), Missing).first;
  std::size_t* link = &head->second;
  for (; *link != Missing; link = &next_[*link]) {
    if (compare_(firstNames_[*link], name) == 0) return *link;
  }
  // `link` may point into next_, which the push below may move: it is set first.
  const std::size_t group = firstNames_.size();
  *link = group;
  firstNames_.push_back(name);
  next_.push_back(Missing);
  return group;
}

}  // namespace sumvane
