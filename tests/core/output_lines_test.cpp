/*
 * Pins the line breaks AppendLine puts around a line: text that is empty or ends in CR LF gets the
 * break after the line, any other text gets it before.
 */
#include "core/output_lines.h"

#include <gtest/gtest.h>

namespace sumvane {
namespace {

TEST(AppendLine, StartsANewLineOnlyWhereTheTextNeedsOne) {
  const struct {
    std::u16string before;
    std::u16string after;
  } cases[] = {
      {u"", u"S\r\n"},
      {u"[a.txt]\r\n", u"[a.txt]\r\nS\r\n"},
      {u"typed by the user", u"typed by the user\r\nS"},
      {u"ends in LF only\n", u"ends in LF only\n\r\nS"},
      {u"ends in CR only\r", u"ends in CR only\r\r\nS"},
      {u"\r\n", u"\r\nS\r\n"},
  };
  for (const auto& c : cases) {
    std::u16string text = c.before;
    AppendLine(text, u"S");
    EXPECT_EQ(text, c.after);
  }
}

TEST(AppendLine, AnEmptyLineAfterUserTextEndsThatText) {
  std::u16string text = u"note";
  // The break goes before the empty line, giving "note\r\n", so the next call finds finished text.
  AppendLine(text, u"");
  AppendLine(text, u"[a]");
  EXPECT_EQ(text, u"note\r\n[a]\r\n");
}

}  // namespace
}  // namespace sumvane
