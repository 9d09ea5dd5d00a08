#include "platform/utf.h"

#include <gtest/gtest.h>

namespace sumvane {
namespace {

TEST(Utf, ValidTextRoundTrips) {
  const std::string samples[] = {"", "plain", "Árvíztűrő", "日本語", "😀 emoji", "\x7F\xC2\x80"};
  for (const auto& s : samples) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s);
  }
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(Utf, InvalidBytesSurviveTheRoundTrip) {
  const std::string samples[] = {"\xFF",     "a\x80z",          "\xC3", "\xE6\x97", "\xED\xA0\x80",
                                 "\xC0\xAF", "\xF4\x90\x80\x80"};
  for (const auto& s : samples) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s) << s.size();
  }
}

TEST(Utf, LoneSurrogatesBecomeTheReplacementCharacter) {
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
}

// The valid form keeps pairs and every other unit, and replaces each lone surrogate, the
// ones that stand for escaped bytes too.
TEST(Utf, TheValidFormReplacesEveryLoneSurrogate) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"Árvíz 日本 \U0001F600", "Árvíz 日本 \U0001F600"},
      {u"a\xDC80z", "a\xEF\xBF\xBDz"},
      {u"\xDCFF\xDC7F\xDD00", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {u"\xD800\xD800\xDC80", "\xEF\xBF\xBD\xF0\x90\x82\x80"},
      {u"\xDC80\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16ToValidUtf8(c.utf16), c.utf8) << c.utf8;
}

// Text often comes as a part of a longer one. Where the part ends after the first half of a
// pair, that half is lone, whatever unit follows it in memory.
TEST(Utf, APartEndingBetweenTheHalvesOfAPairEndsInALoneSurrogate) {
  const std::u16string_view whole = u"a\xD83D\xDE00";
  const std::u16string_view part = whole.substr(0, 2);
  EXPECT_EQ(Utf16ToUtf8(part), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToValidUtf8(part), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace sumvane
