/*
 * Checks a string list in its two states: plain, where entries stay as they were added, and
 * normalized, where they are sorted and unique with letter case ignored. NormalizeFileList works
 * on the list in place and also switches its mode, so later Add and SetText calls keep that order
 * by themselves. Entries copies a list out, so one comparison covers number, order and spelling.
 */
#include "core/string_list.h"

#include <gtest/gtest.h>

#include "core/file_list.h"
#include "platform/text_compare.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

std::vector<Path> Entries(const StringList& list) {
  std::vector<Path> entries;
  for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(list[i]);
  return entries;
}

StringList ListOf(std::initializer_list<const char16_t*> entries) {
  StringList list;
  for (const auto* e : entries) list.Add(e);
  return list;
}

TEST(StringList, StartsPlainKeepingOrderAndEqualEntries) {
  StringList list = ListOf({u"b", u"A", u"a", u"b"});
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(Entries(list), (std::vector<Path>{u"b", u"A", u"a", u"b"}));
}

// SetText replaces what the list held, so "old" is gone. The line end after the last path adds no
// empty entry.
TEST(StringList, SetTextTakesOneEntryPerLine) {
  StringList list;
  list.Add(u"old");
  list.SetText(u"C:\\x\\a.txt\r\nC:\\x\\b.txt\nC:\\x\\c.txt\r\n");
  EXPECT_EQ(Entries(list), (std::vector<Path>{u"C:\\x\\a.txt", u"C:\\x\\b.txt", u"C:\\x\\c.txt"}));
}

TEST(NormalizeFileList, SortsCaseBlindAndKeepsEachPathOnce) {
  const struct {
    std::vector<const char16_t*> in;
    std::vector<Path> out;
  } cases[] = {
      {{}, {}},
      {{u"C:\\only.txt"}, {u"C:\\only.txt"}},
      {{u"C:\\d\\b.txt", u"C:\\d\\A.txt", u"C:\\d\\c.txt"},
       {u"C:\\d\\A.txt", u"C:\\d\\b.txt", u"C:\\d\\c.txt"}},
      {{u"C:\\d\\x.txt", u"C:\\d\\a.txt", u"C:\\d\\x.txt"}, {u"C:\\d\\a.txt", u"C:\\d\\x.txt"}},
  };
  for (const auto& c : cases) {
    StringList list;
    for (const auto* e : c.in) list.Add(e);
    NormalizeFileList(list);
    EXPECT_EQ(Entries(list), c.out);
  }
}

TEST(NormalizeFileList, CaseTwinsLeaveOneOfTheirForms) {
  StringList list = ListOf({u"C:\\d\\Readme.TXT", u"C:\\d\\b", u"C:\\d\\README.txt"});
  NormalizeFileList(list);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[0], u"C:\\d\\b");
  EXPECT_TRUE(list[1] == u"C:\\d\\Readme.TXT" || list[1] == u"C:\\d\\README.txt")
      << "a form never given";
}

TEST(NormalizeFileList, LaterIntakesKeepTheListSortedAndFreeOfEquals) {
  StringList list = ListOf({u"b"});
  NormalizeFileList(list);
  EXPECT_TRUE(list.Sorted());
  EXPECT_EQ(list.DuplicateRule(), StringList::Duplicates::Ignore);

  // Clear drops the entries but not the mode: the new ones sort themselves in, and ALPHA is
  // ignored because Alpha is already there.
  list.Clear();
  for (const auto* e : {u"zeta", u"Alpha", u"mid", u"ALPHA", u"beta"}) list.Add(e);
  EXPECT_EQ(Entries(list), (std::vector<Path>{u"Alpha", u"beta", u"mid", u"zeta"}));
  NormalizeFileList(list);
  EXPECT_EQ(Entries(list), (std::vector<Path>{u"Alpha", u"beta", u"mid", u"zeta"}));

  // The mode holds for SetText too: of p and P the earlier one stays.
  list.SetText(u"q\r\np\r\nP");
  EXPECT_EQ(Entries(list), (std::vector<Path>{u"p", u"q"}));
}

TEST(NormalizeFileList, ResultIsStrictlyAscendingForManyEntries) {
  StringList list;
  for (int i = 0; i < 6000; ++i) {
    // 7919 and 3000 share no factor, so the first 3000 values of i hit every number once and the
    // rest repeat them: 1 and 3001 both give 1919.
    const int n = (i * 7919) % 3000;  // every number twice, shuffled, in both letter cases
    list.Add(Utf8ToUtf16((i % 2 ? "C:\\D\\File" : "c:\\d\\file") + std::to_string(n)));
  }
  NormalizeFileList(list);
  EXPECT_EQ(list.Count(), 3000u);
  // Strictly below zero rules out equal neighbours as well as wrong order.
  for (std::size_t i = 1; i < list.Count(); ++i) {
    ASSERT_LT(CompareTextIgnoringCase(list[i - 1], list[i]), 0) << i;
  }
}

}  // namespace
}  // namespace sumvane
