#pragma once

#include "platform/path.h"

namespace sumvane {

// A file name as the platform's file systems tell names apart, for matching names against each
// other unit by unit. Windows, where letter case is no difference: in capitals, as NTFS folds
// names (the invariant locale's upper case, letter by letter, so that the length stays).
// Elsewhere, where names are exact: as it is.
Path NameCaseFolded(PathView name);

// Whether NameCaseFolded changes anything here: where it does not, a name can be matched as it
// is, without a copy.
#ifdef _WIN32
inline constexpr bool NamesFoldCase = true;
#else
inline constexpr bool NamesFoldCase = false;
#endif

}  // namespace sumvane
