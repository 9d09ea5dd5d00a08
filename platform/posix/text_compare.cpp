#include "platform/text_compare.h"

#include <locale>
#include <string>

namespace sumvane {
namespace {

std::locale TryLocale(const char* name) {
  try {
    return std::locale(name);
  } catch (const std::runtime_error&) {
    return std::locale::classic();  // a locale this machine does not have
  }
}

// The user's locale; where that is the plain C locale, its UTF-8 twin, which knows the
// letter case of every script and still orders by code point.
const std::locale& UserLocale() {
  static const std::locale locale = [] {
    const std::locale user = TryLocale("");
    return user.name() == "C" || user.name() == "POSIX" ? TryLocale("C.UTF-8") : user;
  }();
  return locale;
}

// UTF-16 to UTF-32 with every letter in lower case; a lone surrogate stays as it is.
std::wstring Fold(std::u16string_view s) {
  const auto& ctype = std::use_facet<std::ctype<wchar_t>>(UserLocale());
  std::wstring out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(ctype.tolower(static_cast<wchar_t>(c)));
  }
  return out;
}

}  // namespace

int CompareTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
  const std::wstring foldedA = Fold(a);
  const std::wstring foldedB = Fold(b);
  if (foldedA == foldedB) return 0;
  const auto& collate = std::use_facet<std::collate<wchar_t>>(UserLocale());
  const int order = collate.compare(foldedA.data(), foldedA.data() + foldedA.size(), foldedB.data(),
                                    foldedB.data() + foldedB.size());
  // A collation may call different texts equal; only the same text is the same file.
  return order != 0 ? order : foldedA.compare(foldedB);
}

}  // namespace sumvane
