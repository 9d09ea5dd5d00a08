#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace sumvane {

// An ordered list of texts compared by CompareTextIgnoringCase. Plain at first: it keeps the
// order entries were added in and accepts equal entries. Once marked sorted it keeps itself
// in ascending order, and with duplicates ignored it drops an added entry equal to one it
// holds (the one added first stays).
class StringList {
 public:
  enum class Duplicates { Accept, Ignore };

  bool Sorted() const { return sorted_; }
  // Marking a plain list sorted sorts it.
  void SetSorted(bool sorted);
  Duplicates DuplicateRule() const { return duplicates_; }
  void SetDuplicateRule(Duplicates rule) { duplicates_ = rule; }

  std::size_t Count() const;
  const Path& operator[](std::size_t index) const;

  void Clear();
  void Add(Path entry);
  // Replaces the content by the lines of `text`, parted by CR LF, LF or CR; settings stay.
  void SetText(std::u16string_view text);
  // Takes over another list's content and settings.
  void Assign(const StringList& other);

  // Ascending by the comparison, unstable: equal entries end up in no particular order.
  // A list already marked sorted is left as it is.
  void Sort();

  // Adds between these two are gathered and put in place at the end.
  void BeginUpdate() { ++updateDepth_; }
  void EndUpdate();

 private:
  // A sorted list takes added entries at its end and puts them in place before anyone
  // looks, so that adding n names costs n log n rather than n moves each.
  void Settle() const;

  mutable std::vector<Path> entries_;
  mutable std::size_t settledCount_ = 0;
  bool sorted_ = false;
  Duplicates duplicates_ = Duplicates::Accept;
  int updateDepth_ = 0;
};

}  // namespace sumvane
