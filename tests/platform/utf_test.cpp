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

}  // namespace
}  // namespace sumvane
