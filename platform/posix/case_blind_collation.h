#pragma once

#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace sumvane {

// A locale's order of texts without regard to letter case: every letter folded to lower case
// by the locale, then the locale's collation, and where that calls two different texts equal,
// code point order, since only the same text is the same file. The locale's case and order
// services are looked up once: a list of n paths is sorted with some n log n comparisons, and
// looking them up costs more than many a comparison.
class CaseBlindCollation {
 public:
  explicit CaseBlindCollation(std::locale locale);
  CaseBlindCollation(const CaseBlindCollation&) = delete;
  CaseBlindCollation& operator=(const CaseBlindCollation&) = delete;

  // Negative, zero or positive; zero only for texts that fold to the same text.
  int Compare(std::u16string_view a, std::u16string_view b) const;
  // Bytes whose order is Compare's wherever two keys differ: the code points of the folded
  // text, or for a collating locale its transform of them, each in one to five bytes.
  std::optional<std::string> SortKey(std::u16string_view text) const;

 private:
  wchar_t Fold(char32_t c) const { return ctype_.tolower(static_cast<wchar_t>(c)); }
  // Fold for the code point locales, which fold ASCII by the plain rule: asking the locale
  // costs most of a comparison, and a sorted list of n paths is still checked with n of them.
  wchar_t FoldByCodePoint(char32_t c) const {
    if (c >= 0x80) return Fold(c);
    return static_cast<wchar_t>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
  }
  std::wstring Folded(std::u16string_view s) const;
  int CompareFoldingAsYouGo(std::u16string_view a, std::u16string_view b) const;
  int CompareFoldedCopies(std::u16string_view a, std::u16string_view b) const;

  const std::locale locale_;
  const std::ctype<wchar_t>& ctype_;
  const std::collate<wchar_t>& collate_;
  const bool byCodePoint_;
};

}  // namespace sumvane
