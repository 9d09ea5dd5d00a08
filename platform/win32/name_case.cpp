#include "platform/name_case.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace sumvane {

Path NameCaseFolded(PathView name) {
  Path folded(name);
  if (folded.empty()) return folded;
  // LCMAP_UPPERCASE maps unit for unit: the result is as long as the name, and a lone surrogate
  // stays as it is.
  const int length = static_cast<int>(folded.size());
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, AsWide(name).data(), length,
                WideBuffer(folded), length, nullptr, nullptr, 0);
  return folded;
}

}  // namespace sumvane
