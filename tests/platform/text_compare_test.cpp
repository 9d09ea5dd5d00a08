#include "platform/text_compare.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sumvane
