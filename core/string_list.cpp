/*
 * Keeps a list of texts that is sorted lazily. While sorted, Add only appends, and the entries
 * past `settledCount_` wait until Settle merges them in, which reading, copying or the end of an
 * update brings about. An unsorted list counts each entry as settled at once, so Settle leaves it
 * alone.
 */
#include "core/string_list.h"

#include <algorithm>

#include "platform/text_compare.h"

namespace sumvane {
namespace {

bool Less(const Path& a, const Path& b) {
  return CompareTextIgnoringCase(a, b) < 0;
}
bool Equal(const Path& a, const Path& b) {
  return CompareTextIgnoringCase(a, b) == 0;
}

}  // namespace

void StringList::SetSorted(bool sorted) {
  // Must come before the flag changes: the next Add to an unsorted list would mark a waiting tail
  // as settled while still out of order.
  Settle();
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

std::size_t StringList::Count() const {
  Settle();
  return entries_.size();
}

const Path& StringList::operator[](std::size_t index) const {
  Settle();
  return entries_.at(index);
}

void StringList::Clear() {
  entries_.clear();
  settledCount_ = 0;
}

void StringList::Add(Path entry) {
  entries_.push_back(std::move(entry));
  if (!sorted_) settledCount_ = entries_.size();
}

void StringList::SetText(std::u16string_view text) {
  BeginUpdate();
  Clear();
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(u"\r\n"), text.size());
    Add(Path(text.substr(0, end)));
    std::size_t next = end;
    // CR LF is one break, as is either alone. An empty line inside the text gives an empty entry,
    // a break at its very end gives none.
    if (next < text.size() && text[next] == u'\r') ++next;
    if (next < text.size() && text[next] == u'\n') ++next;
    text.remove_prefix(next);
  }
  EndUpdate();
}

void StringList::Assign(const StringList& other) {
  other.Settle();
  entries_ = other.entries_;
  settledCount_ = entries_.size();
  sorted_ = other.sorted_;
  duplicates_ = other.duplicates_;
}

void StringList::Sort() {
  if (sorted_) return;
  std::sort(entries_.begin(), entries_.end(), Less);
}

void StringList::EndUpdate() {
  if (updateDepth_ > 0) --updateDepth_;
  if (updateDepth_ == 0) Settle();
}

void StringList::Settle() const {
  if (settledCount_ == entries_.size()) return;
  const auto tail = entries_.begin() + static_cast<std::ptrdiff_t>(settledCount_);
  // Stable throughout, so that of equal entries the one added first comes first.
  std::stable_sort(tail, entries_.end(), Less);
  // With a, c settled and B, A added, the tail becomes A, B and the merge a, A, B, c; dropping
  // duplicates then keeps the older a.
  std::inplace_merge(entries_.begin(), tail, entries_.end(), Less);
  if (duplicates_ == Duplicates::Ignore) {
    entries_.erase(std::unique(entries_.begin(), entries_.end(), Equal), entries_.end());
  }
  settledCount_ = entries_.size();
}

}  // namespace sumvane
