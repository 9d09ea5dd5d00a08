#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumvane {

// Orders two texts for the user's locale without regard to letter case: negative, zero or
// positive. Zero only for texts that are the same once their letter case is folded, so two
// different files are never taken for one another.
// Windows: CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE) minus 2. Elsewhere: the
// user's locale collation over case-folded texts, the classic locale if that one is broken.
int CompareTextIgnoringCase(std::u16string_view a, std::u16string_view b);

// Bytes that order texts as CompareTextIgnoringCase does wherever two of them differ; where two
// texts' keys are the same, only CompareTextIgnoringCase can tell. A key made once per text lets
// a long list be sorted by comparing bytes, where the locale's comparison of two texts costs
// microseconds. Nullopt where the system cannot make one.
// Windows: LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE), which orders as
// CompareStringW does. Elsewhere: the locale's transform of the case-folded text.
std::optional<std::string> TextSortKey(std::u16string_view text);

}  // namespace sumvane
