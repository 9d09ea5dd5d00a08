#include "platform/posix/case_blind_collation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/posix/units_in_order.h"
#include "platform/surrogate_pair.h"

namespace sumvane {
namespace {

// The C locales and glibc's C.UTF-8 collate by code point alone.
bool IsCodePointOrder(const std::string& name) {
  return name == "C" || name == "POSIX" || name == "C.UTF-8" || name == "C.utf8";
}

// The code point at `i` and the index after it; a lone surrogate stands for itself.
char32_t Next(std::u16string_view s, std::size_t& i) {
  if (!IsSurrogatePairAt(s, i)) return s[i++];
  const char32_t c = CodePointOfPair(s[i], s[i + 1]);
  i += 2;
  return c;
}

}  // namespace

CaseBlindCollation::CaseBlindCollation(std::locale locale)
    : locale_(std::move(locale)),
      ctype_(std::use_facet<std::ctype<wchar_t>>(locale_)),
      collate_(std::use_facet<std::collate<wchar_t>>(locale_)),
      byCodePoint_(IsCodePointOrder(locale_.name())) {}

int CaseBlindCollation::Compare(std::u16string_view a, std::u16string_view b) const {
  return byCodePoint_ ? CompareFoldingAsYouGo(a, b) : CompareFoldedCopies(a, b);
}

std::optional<std::string> CaseBlindCollation::SortKey(std::u16string_view text) const {
  if (byCodePoint_) {
    std::wstring folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) folded.push_back(FoldByCodePoint(Next(text, i)));
    return BytesInOrder(folded);
  }
  const std::wstring folded = Folded(text);
  return BytesInOrder(collate_.transform(folded.data(), folded.data() + folded.size()));
}

// UTF-16 to UTF-32 with every letter in lower case.
std::wstring CaseBlindCollation::Folded(std::u16string_view s) const {
  std::wstring out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(Fold(Next(s, i)));
  return out;
}

// Code point order over the folded texts, folding only from the first unit that differs
// and only where the code points differ; no copies. Paths from one drop share long prefixes.
int CaseBlindCollation::CompareFoldingAsYouGo(std::u16string_view a, std::u16string_view b) const {
  std::size_t same = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  // Not between the two halves of a surrogate pair.
  if (same > 0 && IsHighSurrogate(a[same - 1])) --same;
  std::size_t i = same, j = same;
  while (i < a.size() && j < b.size()) {
    const char32_t x = Next(a, i);
    const char32_t y = Next(b, j);
    if (x == y) continue;
    const wchar_t foldedX = FoldByCodePoint(x);
    const wchar_t foldedY = FoldByCodePoint(y);
    if (foldedX != foldedY) return foldedX < foldedY ? -1 : 1;
  }
  return (i < a.size()) - (j < b.size());
}

int CaseBlindCollation::CompareFoldedCopies(std::u16string_view a, std::u16string_view b) const {
  if (a == b) return 0;
  const std::wstring foldedA = Folded(a);
  const std::wstring foldedB = Folded(b);
  if (foldedA == foldedB) return 0;
  const int order = collate_.compare(foldedA.data(), foldedA.data() + foldedA.size(),
                                     foldedB.data(), foldedB.data() + foldedB.size());
  // A collation may call different texts equal (glibc gives every unassigned code point
  // one weight); only the same text is the same file.
  return order != 0 ? order : foldedA.compare(foldedB);
}

}  // namespace sumvane
