#include "core/name_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_compare.h"

namespace sumvane {
namespace {

// A comparison that, like the systems' own, folds letters outside ASCII to letters inside it.
int FoldingEverywhere(std::u16string_view a, std::u16string_view b) {
  const auto fold = [](std::u16string_view text) {
    std::u16string folded;
    for (char16_t c : text) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c == u'\u0131' || c == u'\u0130') c = u'i';  // dotless ı, dotted İ
      if (c == u'\u017F') c = u's';                    // long ſ
      if (c == u'\u212A') c = u'k';                    // Kelvin sign
      if (c == u'\u00C9') c = u'\u00E9';               // É
      folded.push_back(c);
    }
    return folded;
  };
  return fold(a).compare(fold(b));
}

TEST(NameGroups, GathersTheNamesTheComparisonCallsEqualWhateverTheirUnits) {
  NameGroups groups(FoldingEverywhere);
  const struct {
    std::u16string name;
    std::size_t group;
  } cases[] = {
      {u"readme.txt", 0}, {u"README.TXT", 0},     {u"readme.tx", 1},     {u"f\u0131le.dll", 2},
      {u"FILE.DLL", 2},   {u"\u017Fetup.exe", 3}, {u"SETUP.exe", 3},     {u"\u212Aey.bin", 4},
      {u"KEY.BIN", 4},    {u"\u00C9t\u00E9", 5},  {u"\u00E9T\u00C9", 5}, {u"\u00E9t\u00E9s", 6},
  };
  for (const auto& c : cases) EXPECT_EQ(groups.Add(c.name), c.group) << c.group;
  EXPECT_EQ(groups.Count(), 7u);
  EXPECT_EQ(groups.Find(u"FıLE.dll"), 2u);
  EXPECT_EQ(groups.Find(u"Readme.Txt"), 0u);
  EXPECT_EQ(groups.Find(u"readme"), NameGroups::Missing);
}

// i, k and s share the hash's mark with every letter outside ASCII: such names meet in one
// chain, and each still gets a group of its own.
TEST(NameGroups, NamesOfOneHashThatDifferEachGetTheirOwnGroup) {
  NameGroups groups(FoldingEverywhere);
  const std::u16string names[] = {u"s.txt", u"i.txt", u"k.txt", u"\u00E9.txt", u"\u00FC.txt"};
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(groups.Add(names[i]), i);
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(groups.Find(names[i]), i);
  EXPECT_EQ(groups.Add(u"K.TXT"), 2u);
  EXPECT_EQ(groups.Find(u"x.txt"), NameGroups::Missing);
}

// Enough names that the groups' table is laid out anew several times on the way.
TEST(NameGroups, ManyNamesKeepTheirGroupsAsTheTableGrows) {
  std::vector<std::u16string> names;
  for (int i = 0; i < 5000; ++i) {
    const std::string name = "File" + std::to_string(i) + ".BIN";
    names.emplace_back(name.begin(), name.end());
  }
  NameGroups groups(FoldingEverywhere);
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(groups.Add(names[i]), i);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::u16string lower = names[i];
    for (char16_t& c : lower) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    ASSERT_EQ(groups.Find(lower), i);
    ASSERT_EQ(groups.Add(lower), i);
  }
  EXPECT_EQ(groups.Count(), names.size());
  EXPECT_EQ(groups.Find(u"file5000.bin"), NameGroups::Missing);
}

TEST(NameGroups, FollowsThePlatformsOwnComparison) {
  NameGroups groups(CompareTextIgnoringCase);
  EXPECT_EQ(groups.Add(u"Engine.DLL"), 0u);
  EXPECT_EQ(groups.Add(u"engine.dll"), 0u);
  EXPECT_EQ(groups.Add(u"engine.dl"), 1u);
  EXPECT_EQ(groups.Add(u"Caf\u00C9.txt"), 2u);
  EXPECT_EQ(groups.Find(u"caf\u00E9.TXT"), 2u);
}

}  // namespace
}  // namespace sumvane
