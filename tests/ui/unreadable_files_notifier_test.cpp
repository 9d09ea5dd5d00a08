/*
 * Checks that a message about many files names only the first ones and counts the rest.
 */
#include "ui/unreadable_files_notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumvane::testing {
namespace {

TEST(UnreadableFilesMessage, NamesTheFirstTwentyAndCountsTheRest) {
  std::vector<Path> files;
  for (int i = 0; i < 25; ++i) files.push_back(u"C:\\f" + Path(1, static_cast<char16_t>(u'A' + i)));
  const std::u16string text = UnreadableFilesMessage(files);
  // The names run from A to Y, so T is the twentieth and U the twenty-first.
  EXPECT_NE(text.find(u"\r\nC:\\fT"), std::u16string::npos);
  EXPECT_EQ(text.find(u"C:\\fU"), std::u16string::npos);
  EXPECT_NE(text.find(u"... and 5 more."), std::u16string::npos);
}

}  // namespace
}  // namespace sumvane::testing
