#include "platform/text_compare.h"

#include <gtest/gtest.h>

#include <locale>
#include <random>
#include <string>

namespace sumvane {
namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

TEST(CompareTextIgnoringCase, OrdersWithoutRegardToLetterCase) {
  const struct {
    std::u16string a, b;
    int sign;
  } cases[] = {
      {u"A.txt", u"b.txt", -1},  {u"b.txt", u"A.txt", 1},
      {u"README", u"readme", 0}, {u"ÁRVÍZ", u"árvíz", 0},
      {u"a", u"ab", -1},         {u"", u"", 0},
      {u"abc", u"abd", -1},      {u"C:\\x\\Z", u"c:\\X\\z", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareTextIgnoringCase(c.a, c.b)), c.sign)
        << std::string(c.a.begin(), c.a.end()) << " vs " << std::string(c.b.begin(), c.b.end());
  }
}

// Some characters weigh nothing in a locale's order; two names that differ only by one are
// still two files.
TEST(CompareTextIgnoringCase, DifferentTextsAreNeverEqual) {
  const std::u16string pairs[][2] = {
      {u"ab.txt", u"a\u00ADb.txt"},
      {u"ab.txt", u"a\u200Bb.txt"},
      {u"e\u0301", u"\u00E9"},
  };
  for (const auto& p : pairs) {
    const int forward = CompareTextIgnoringCase(p[0], p[1]);
    EXPECT_NE(forward, 0);
    EXPECT_EQ(Sign(CompareTextIgnoringCase(p[1], p[0])), -Sign(forward));
  }
}

#ifndef _WIN32

// The order as the locale states it: both texts folded whole, then the locale's collation,
// then code point order between texts it calls equal. The comparison takes shortcuts; they
// must never change a result.
std::locale ReferenceLocale() {
  try {
    const std::locale user("");
    return user.name() == "C" || user.name() == "POSIX" ? std::locale("C.UTF-8") : user;
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

int ReferenceOrder(const std::locale& locale, std::u16string_view a, std::u16string_view b) {
  const auto fold = [&](std::u16string_view s) {
    std::wstring out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char32_t c = s[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
          s[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
      }
      out.push_back(std::use_facet<std::ctype<wchar_t>>(locale).tolower(static_cast<wchar_t>(c)));
    }
    return out;
  };
  const std::wstring x = fold(a), y = fold(b);
  const int order = std::use_facet<std::collate<wchar_t>>(locale).compare(
      x.data(), x.data() + x.size(), y.data(), y.data() + y.size());
  return Sign(order != 0 ? order : x.compare(y));
}

TEST(CompareTextIgnoringCase, GivesTheOrderOfTheLocalesOwnFoldAndCollation) {
  // Letters with case pairs in several scripts, separators, NUL, a surrogate pair and lone
  // surrogates, so that random texts share prefixes and differ in case.
  std::u16string alphabet =
      u"aAbBzZ\u00E9\u00C9\u00DF\u1E9E\u03A3\u03C3\u03C2\u0130\u0131\u01C5/\\. \U0001F600";
  alphabet.push_back(u'\0');
  const char16_t loneSurrogates[] = {0xD800, 0xDC00, 0xDBFF};
  const std::locale locale = ReferenceLocale();
  std::mt19937 generator(11);
  const auto randomText = [&] {
    std::u16string text;
    for (std::size_t n = generator() % 7; n > 0; --n) {
      const std::size_t pick = generator() % (alphabet.size() + 3);
      text.push_back(pick < alphabet.size() ? alphabet[pick]
                                            : loneSurrogates[pick - alphabet.size()]);
    }
    return text;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::u16string a = randomText();
    const std::u16string b = generator() % 4 == 0 ? a : randomText();
    ASSERT_EQ(Sign(CompareTextIgnoringCase(a, b)), ReferenceOrder(locale, a, b)) << i;
  }
}

#endif

}  // namespace
}  // namespace sumvane
