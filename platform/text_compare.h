#pragma once

#include <string_view>

namespace sumvane {

// Orders two texts for the user's locale without regard to letter case: negative, zero or
// positive. Zero only for texts that are the same once their letter case is folded, so two
// different files are never taken for one another.
// Windows: CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE) minus 2. Elsewhere: the
// user's locale collation over case-folded texts, the classic locale if that one is broken.
int CompareTextIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace sumvane
