#include "platform/text_compare.h"

#include <windows.h>

namespace sumvane {
namespace {

const wchar_t* Wide(std::u16string_view s) {
  return reinterpret_cast<const wchar_t*>(s.data());
}

}  // namespace

int CompareTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
  const int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, Wide(a),
                                   static_cast<int>(a.size()), Wide(b), static_cast<int>(b.size()));
  // The locale's comparison ignores some characters outright (a soft hyphen, say), so it can
  // call two different file names equal. Letting that through would drop a file; the names'
  // ordinal, case-folded order decides between them instead, as it does if the call fails.
  if (order != CSTR_EQUAL && order != 0) return order - CSTR_EQUAL;
  const int ordinal = CompareStringOrdinal(Wide(a), static_cast<int>(a.size()), Wide(b),
                                           static_cast<int>(b.size()), TRUE);
  return ordinal == 0 ? 0 : ordinal - CSTR_EQUAL;
}

}  // namespace sumvane
