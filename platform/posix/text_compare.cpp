#include "platform/text_compare.h"

#include <locale>
#include <stdexcept>

#include "platform/posix/case_blind_collation.h"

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
std::locale UserLocale() {
  const std::locale user = TryLocale("");
  return user.name() == "C" || user.name() == "POSIX" ? TryLocale("C.UTF-8") : user;
}

const CaseBlindCollation& UserCollation() {
  static const CaseBlindCollation collation(UserLocale());
  return collation;
}

}  // namespace

int CompareTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return UserCollation().Compare(a, b);
}

std::optional<std::string> TextSortKey(std::u16string_view text) {
  return UserCollation().SortKey(text);
}

}  // namespace sumvane
