#include "cli/exclusions.h"

#include <gtest/gtest.h>

namespace sumvane {
namespace {

TEST(WildcardMatches, StarTakesAnyRunAndQuestionMarkAnyOneUnit) {
  const struct {
    std::u16string_view pattern, name;
    bool matches;
  } cases[] = {
      {u"*.pdb", u"engine.pdb", true},
      {u"*.pdb", u".pdb", true},
      {u"*.pdb", u"engine.pdbx", false},
      {u"*.pdb", u"engine.dll", false},
      {u"a*b*c", u"aXbYbZc", true},
      {u"a*b*c", u"aXbYbZ", false},
      {u"?.log", u"1.log", true},
      {u"?.log", u"12.log", false},
      {u"?.log", u".log", false},
      {u"*", u"", true},
      {u"**a", u"bba", true},
      {u"setup.log", u"setup.log", true},
      {u"setup.log", u"setup.lo", false},
      {u"é*", u"été", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatches(c.pattern, c.name), c.matches)
        << std::string(c.pattern.begin(), c.pattern.end()) << " / "
        << std::string(c.name.begin(), c.name.end());
  }
}

// Letter case as the platform's names have it: no difference on Windows, where the system's own
// matching of -r's wildcards ignores it too; a difference elsewhere, as in the shell.
TEST(Exclusions, MatchLetterCaseAsThePlatformDoes) {
  Exclusions exclusions;
  ASSERT_FALSE(exclusions.Add(u"*.PDB"));
  ASSERT_FALSE(exclusions.Add(u"Ärger?.txt"));
#ifdef _WIN32
  constexpr bool caseBlind = true;
#else
  constexpr bool caseBlind = false;
#endif
  EXPECT_TRUE(exclusions.LeavesOutFile(u"a.PDB"));
  EXPECT_EQ(exclusions.LeavesOutFile(u"a.pdb"), caseBlind);
  EXPECT_EQ(exclusions.LeavesOutFile(u"ärger1.TXT"), caseBlind);
  EXPECT_TRUE(exclusions.LeavesOutFile(u"Ärger1.txt"));
}

// A pattern that ends in a separator names folders, and only folders; one without names files,
// and only files: a folder "logs" is still walked under --exclude logs.
TEST(Exclusions, APatternEndingInASeparatorNamesFoldersOnly) {
  Exclusions exclusions;
  ASSERT_FALSE(exclusions.Add(u"logs/"));
  ASSERT_FALSE(exclusions.Add(u"*.tmp"));
  EXPECT_TRUE(exclusions.LeavesOutFolder(u"logs"));
  EXPECT_FALSE(exclusions.LeavesOutFile(u"logs"));
  EXPECT_FALSE(exclusions.LeavesOutFolder(u"x.tmp"));
  EXPECT_TRUE(exclusions.LeavesOutFile(u"x.tmp"));
#ifdef _WIN32
  ASSERT_FALSE(exclusions.Add(u"cache\\"));
  EXPECT_TRUE(exclusions.LeavesOutFolder(u"Cache"));
#endif
}

// A "?" after the last "*" gives the pattern no fixed end to look for first: every name that
// the whole pattern matches is left out, whatever it ends in.
TEST(Exclusions, AQuestionMarkAfterTheLastStarStillMatches) {
  const struct {
    std::u16string_view pattern, name;
    bool leftOut;
  } cases[] = {
      {u"*.l?g", u"setup.log", true},
      {u"*.l?g", u"setup.lag", true},
      {u"*.l?g", u"setup.lg", false},
      {u"*.l?g", u"setup.logs", false},
      {u"*?", u"x", true},
      {u"*?", u"", false},
      {u"a*b?", u"a-bc", true},
      {u"a*b?", u"a-b", false},
      {u"?*.log", u"x.log", true},
  };
  for (const auto& c : cases) {
    Exclusions exclusions;
    ASSERT_FALSE(exclusions.Add(c.pattern));
    EXPECT_EQ(exclusions.LeavesOutFile(c.name), c.leftOut)
        << std::string(c.pattern.begin(), c.pattern.end()) << " / "
        << std::string(c.name.begin(), c.name.end());
  }
  Exclusions folders;
  ASSERT_FALSE(folders.Add(u"cache-?/"));
  ASSERT_FALSE(folders.Add(u"*.d?/"));
  EXPECT_TRUE(folders.LeavesOutFolder(u"cache-1"));
  EXPECT_TRUE(folders.LeavesOutFolder(u"conf.d1"));
  EXPECT_FALSE(folders.LeavesOutFolder(u"conf.d"));
}

TEST(Exclusions, RefuseWhatIsNoPatternOfNames) {
  const std::u16string_view refused[] = {u"", u"/", u"logs/old/", u"a/b.txt", u"/*.pdb"};
  for (const std::u16string_view pattern : refused) {
    Exclusions exclusions;
    EXPECT_TRUE(exclusions.Add(pattern).has_value()) << std::string(pattern.begin(), pattern.end());
    EXPECT_TRUE(exclusions.Empty());
  }
}

}  // namespace
}  // namespace sumvane
