#include "platform/text_compare.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace sumvane {

int CompareTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
  const int order =
      CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, AsWide(a).data(),
                     static_cast<int>(a.size()), AsWide(b).data(), static_cast<int>(b.size()));
  // The locale's comparison ignores some characters outright (a soft hyphen, say), so it can
  // call two different file names equal. Letting that through would drop a file; the names'
  // ordinal, case-folded order decides between them instead, as it does if the call fails.
  if (order != CSTR_EQUAL && order != 0) return order - CSTR_EQUAL;
  const int ordinal = CompareStringOrdinal(AsWide(a).data(), static_cast<int>(a.size()),
                                           AsWide(b).data(), static_cast<int>(b.size()), TRUE);
  if (ordinal != 0) return ordinal - CSTR_EQUAL;
  // The call fails only on arguments it cannot take. Its 0 is no answer, and certainly not
  // "equal": the texts' own code units decide, equal only when they are the same.
  return a.compare(b);
}

std::optional<std::string> TextSortKey(std::u16string_view text) {
  // The call takes no empty text; the empty text comes first in both orders.
  if (text.empty()) return std::string();
  constexpr DWORD Flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length = static_cast<int>(text.size());
  const int size =
      LCMapStringW(LOCALE_USER_DEFAULT, Flags, AsWide(text).data(), length, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::string key(static_cast<std::size_t>(size), '\0');
  // With LCMAP_SORTKEY the destination is bytes, counted in bytes.
  if (LCMapStringW(LOCALE_USER_DEFAULT, Flags, AsWide(text).data(), length,
                   reinterpret_cast<LPWSTR>(key.data()), size) != size) {
    return std::nullopt;
  }
  // The key ends with a zero byte, which orders nothing.
  if (!key.empty() && key.back() == '\0') key.pop_back();
  return key;
}

}  // namespace sumvane
