#include "platform/text_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <locale>
#include <random>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include "platform/posix/case_blind_collation.h"
#endif

namespace sumvane {
namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

// The text's units as numbers, for a failure's message (the POSIX face's cases).
[[maybe_unused]] std::string Units(std::u16string_view text) {
  std::string out;
  for (const char16_t unit : text) out += std::to_string(unit) + " ";
  return out;
}

// Up to six characters of letters with case pairs in several scripts, separators, NUL, a
// surrogate pair, lone surrogates, unassigned code points and characters that weigh nothing,
// so that random texts share prefixes, differ in case and are called equal by a collation.
std::u16string AwkwardText(std::mt19937& generator) {
  static const std::u16string alphabet =
      std::u16string(
          u"aAbBzZ\u00E9\u00C9\u00DF\u1E9E\u03A3\u03C3\u03C2\u0130\u0131\u01C5/\\. "
          u"\U0001F600cCsSuU\u0378\u0379\u00AD\u200B") +
      u'\0';
  const char16_t loneSurrogates[] = {0xD800, 0xDC00, 0xDBFF};
  std::u16string text;
  for (std::size_t n = generator() % 7; n > 0; --n) {
    const std::size_t pick = generator() % (alphabet.size() + 3);
    text.push_back(pick < alphabet.size() ? alphabet[pick]
                                          : loneSurrogates[pick - alphabet.size()]);
  }
  return text;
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

// Some characters weigh nothing in a locale's order, and glibc gives every unassigned code
// point one and the same weight; two names that differ only there are still two files.
const std::u16string DifferentButAlike[][2] = {
    {u"ab.txt", u"a\u00ADb.txt"},     {u"ab.txt", u"a\u200Bb.txt"}, {u"e\u0301", u"\u00E9"},
    {u"x\u0378.txt", u"x\u0379.txt"}, {u"\U000E0080", u"\u0378"},
};

TEST(CompareTextIgnoringCase, DifferentTextsAreNeverEqual) {
  for (const auto& p : DifferentButAlike) {
    const int forward = CompareTextIgnoringCase(p[0], p[1]);
    EXPECT_NE(forward, 0);
    EXPECT_EQ(Sign(CompareTextIgnoringCase(p[1], p[0])), -Sign(forward));
  }
}

// The key decides wherever two keys differ, so there it must give the comparison's order;
// texts that the comparison calls the same must have the same key.
TEST(TextSortKey, OrdersAsTheComparisonWhereverKeysDiffer) {
  std::mt19937 generator(13);
  for (int i = 0; i < 20000; ++i) {
    const std::u16string a = AwkwardText(generator);
    const std::u16string b = generator() % 4 == 0 ? a : AwkwardText(generator);
    const auto keyA = TextSortKey(a), keyB = TextSortKey(b);
    ASSERT_TRUE(keyA && keyB) << i;
    const int order = Sign(CompareTextIgnoringCase(a, b));
    if (*keyA != *keyB) {
      ASSERT_EQ(Sign(keyA->compare(*keyB)), order) << i;
    }
  }
  for (const auto& p : DifferentButAlike) {
    const auto keyA = TextSortKey(p[0]), keyB = TextSortKey(p[1]);
    ASSERT_TRUE(keyA && keyB);
    if (*keyA != *keyB) {
      EXPECT_EQ(Sign(keyA->compare(*keyB)), Sign(CompareTextIgnoringCase(p[0], p[1])));
    }
  }
}

#ifndef _WIN32

// The order as a locale states it: both texts folded whole, then the locale's collation,
// then code point order between texts it calls equal. The comparison takes shortcuts; they
// must never change a result.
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

// Pairs that the locales order differently: Hungarian has the letter "cs" after "cu", and
// the linguistic locales put "ä" beside "a" where code point order puts it after "z".
const struct {
  std::u16string a, b;
  int codePoint, english, hungarian;
} LocaleOrders[] = {
    {u"csak.txt", u"cukor.txt", -1, -1, 1},
    {u"CSAK.txt", u"cukor.txt", -1, -1, 1},
    {u"\u00E4z", u"b", 1, -1, -1},
    {u"\u00C4z", u"B", 1, -1, -1},
    // Capital and small Deseret long I: the same high surrogate, then the halves that differ.
    {u"\U00010400b", u"\U00010428a", 1, 1, 1},
};

// One locale by name. The linguistic ones are not on a fresh machine: scripts/setup makes them.
class CaseBlindCollationIn : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    try {
      locale_ = std::locale(GetParam());
    } catch (const std::runtime_error&) {
      FAIL() << "the locale " << GetParam() << " is missing; scripts/setup generates it";
    }
  }

  int Expected(const decltype(LocaleOrders[0])& c) const {
    const std::string name = GetParam();
    return name == "en_US.UTF-8" ? c.english : name == "hu_HU.UTF-8" ? c.hungarian : c.codePoint;
  }

  std::locale locale_;
};

TEST_P(CaseBlindCollationIn, GivesTheOrderOfTheLocalesOwnFoldAndCollation) {
  const CaseBlindCollation collation(locale_);
  std::mt19937 generator(11);
  for (int i = 0; i < 20000; ++i) {
    const std::u16string a = AwkwardText(generator);
    const std::u16string b = generator() % 4 == 0 ? a : AwkwardText(generator);
    ASSERT_EQ(Sign(collation.Compare(a, b)), ReferenceOrder(locale_, a, b)) << i;
  }
}

TEST_P(CaseBlindCollationIn, SortKeysOrderAsTheComparisonWhereverTheyDiffer) {
  const CaseBlindCollation collation(locale_);
  std::mt19937 generator(12);
  for (int i = 0; i < 20000; ++i) {
    const std::u16string a = AwkwardText(generator);
    const std::u16string b = AwkwardText(generator);
    const auto keyA = collation.SortKey(a), keyB = collation.SortKey(b);
    ASSERT_TRUE(keyA && keyB);
    if (*keyA != *keyB) {
      ASSERT_EQ(Sign(keyA->compare(*keyB)), Sign(collation.Compare(a, b))) << i;
    }
  }
}

// A key spends fewer bytes on small units than on large ones: units on both sides of each
// change of length, alone and within texts, still order as the comparison does, and by code
// point no two texts share a key.
TEST_P(CaseBlindCollationIn, SortKeysOrderUnitsAtTheEdgesOfTheirLengths) {
  const CaseBlindCollation collation(locale_);
  // Each edge's last unit of the shorter length and the two first of the longer, alone and
  // followed by more: a length that took one unit too many would make a key that begins
  // another's.
  const std::u16string texts[] = {u"",         u"x",       u"\u007F",      u"\u0080",   u"\u0081",
                                  u"\u0080a",  u"\u007Fa", u"\u407F",      u"\u4080",   u"\u4081",
                                  u"\u4080a",  u"\u407Fa", u"\U0010FFFD",  u"x\u007Fy", u"x\u0080",
                                  u"x\u407Fz", u"x\u4080", u"\u0080\u007F"};
  const bool byCodePoint = std::string(GetParam()) == "C.UTF-8";
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      const auto keyA = collation.SortKey(a), keyB = collation.SortKey(b);
      ASSERT_TRUE(keyA && keyB);
      const int order = Sign(collation.Compare(a, b));
      if (*keyA != *keyB) {
        EXPECT_EQ(Sign(keyA->compare(*keyB)), order) << Units(a) << " vs " << Units(b);
      } else if (byCodePoint) {
        EXPECT_EQ(order, 0) << Units(a) << " vs " << Units(b);
      }
    }
  }
}

TEST_P(CaseBlindCollationIn, OrdersAsTheLanguageDoesAndNeverTakesTwoTextsForOne) {
  const CaseBlindCollation collation(locale_);
  for (const auto& c : LocaleOrders) {
    EXPECT_EQ(Sign(collation.Compare(c.a, c.b)), Expected(c))
        << std::string(c.a.begin(), c.a.end()) << " vs " << std::string(c.b.begin(), c.b.end());
    EXPECT_EQ(Sign(collation.Compare(c.b, c.a)), -Expected(c));
  }
  for (const auto& p : DifferentButAlike) {
    const int forward = collation.Compare(p[0], p[1]);
    EXPECT_NE(forward, 0);
    EXPECT_EQ(Sign(collation.Compare(p[1], p[0])), -Sign(forward));
    EXPECT_EQ(Sign(forward), ReferenceOrder(locale_, p[0], p[1]));
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, CaseBlindCollationIn,
                         ::testing::Values("C.UTF-8", "en_US.UTF-8", "hu_HU.UTF-8"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

// ctest runs this suite a second time with LC_ALL=hu_HU.UTF-8: the user's own locale decides.
TEST(CompareTextIgnoringCase, FollowsTheUsersLocale) {
  if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
    EXPECT_NO_THROW(static_cast<void>(std::locale("")))
        << "LC_ALL=" << all << " is missing on this machine; scripts/setup generates it";
  }
  std::locale user = std::locale::classic();
  try {
    user = std::locale("");
    if (user.name() == "C" || user.name() == "POSIX") user = std::locale("C.UTF-8");
  } catch (const std::runtime_error&) {
  }
  for (const auto& c : LocaleOrders) {
    EXPECT_EQ(Sign(CompareTextIgnoringCase(c.a, c.b)), ReferenceOrder(user, c.a, c.b))
        << user.name();
  }
}

#endif

}  // namespace
}  // namespace sumvane
