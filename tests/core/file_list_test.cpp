#include "core/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/text_compare.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

TEST(NormalizePathList, SortsCaseBlindAndKeepsEachPathOnce) {
  const struct {
    PathList in;
    PathList out;
  } cases[] = {
      {{}, {}},
      {{u"C:\\only.txt"}, {u"C:\\only.txt"}},
      {{u"C:\\d\\b.txt", u"C:\\d\\A.txt", u"C:\\d\\c.txt"},
       {u"C:\\d\\A.txt", u"C:\\d\\b.txt", u"C:\\d\\c.txt"}},
      {{u"C:\\d\\x.txt", u"C:\\d\\a.txt", u"C:\\d\\x.txt"}, {u"C:\\d\\a.txt", u"C:\\d\\x.txt"}},
  };
  for (const auto& c : cases) {
    PathList list = c.in;
    NormalizePathList(list);
    EXPECT_EQ(list, c.out) << c.in.size();
  }
}

TEST(NormalizePathList, CaseTwinsLeaveTheFormAddedFirst) {
  const struct {
    PathList in;
    PathList out;
  } cases[] = {
      {{u"C:\\d\\Readme.TXT", u"C:\\d\\b", u"C:\\d\\README.txt"},
       {u"C:\\d\\b", u"C:\\d\\Readme.TXT"}},
      {{u"C:\\d\\README.txt", u"C:\\d\\b", u"C:\\d\\Readme.TXT"},
       {u"C:\\d\\b", u"C:\\d\\README.txt"}},
      // Already in order: the same rule where the sort is skipped.
      {{u"C:\\d\\b", u"C:\\d\\README.txt", u"C:\\d\\Readme.TXT"},
       {u"C:\\d\\b", u"C:\\d\\README.txt"}},
  };
  for (const auto& c : cases) {
    PathList list = c.in;
    NormalizePathList(list);
    EXPECT_EQ(list, c.out) << Utf16ToUtf8(c.in.front());
  }
}

// Nothing of one normalisation carries over: the next intake's paths stay as they were added,
// equal ones too, until the list is normalised again.
TEST(NormalizePathList, LaterIntakesStartPlain) {
  PathList list = {u"b"};
  NormalizePathList(list);

  list.clear();
  for (const auto* e : {u"zeta", u"Alpha", u"mid", u"ALPHA", u"beta"}) list.emplace_back(e);
  EXPECT_EQ(list, (PathList{u"zeta", u"Alpha", u"mid", u"ALPHA", u"beta"}));
  NormalizePathList(list);
  EXPECT_EQ(list, (PathList{u"Alpha", u"beta", u"mid", u"zeta"}));
}

TEST(NormalizePathList, ResultIsStrictlyAscendingAndKeepsTheFirstAddedForManyEntries) {
  PathList list;
  std::map<int, Path> firstAdded;
  for (int i = 0; i < 6000; ++i) {
    // Every number twice, shuffled, once in each letter case; which case comes first varies.
    const int n = (i * 7919) % 3000;
    const bool capitals = (n + i / 3000) % 2 != 0;
    list.push_back(Utf8ToUtf16((capitals ? "C:\\D\\File" : "c:\\d\\file") + std::to_string(n)));
    firstAdded.try_emplace(n, list.back());
  }
  NormalizePathList(list);
  ASSERT_EQ(list.size(), 3000u);
  for (std::size_t i = 1; i < list.size(); ++i) {
    ASSERT_LT(CompareTextIgnoringCase(list[i - 1], list[i]), 0) << i;
  }
  for (const auto& [n, path] : firstAdded) {
    const auto found = std::lower_bound(list.begin(), list.end(), path, [](PathView a, PathView b) {
      return CompareTextIgnoringCase(a, b) < 0;
    });
    ASSERT_NE(found, list.end()) << n;
    EXPECT_EQ(*found, path) << n;
  }
}

TEST(NormalizePathList, CaseBlindThenExactKeepsCaseTwinsAndDropsOnlyRepeats) {
  const struct {
    PathList in;
    PathList out;
  } cases[] = {
      {{}, {}},
      {{u"/d/b.txt", u"/d/A.txt", u"/d/c.txt"}, {u"/d/A.txt", u"/d/b.txt", u"/d/c.txt"}},
      // Twins sit together in the case-blind order, the smaller exact text first.
      {{u"/d/readme", u"/d/b", u"/d/README", u"/d/Readme"},
       {u"/d/b", u"/d/README", u"/d/Readme", u"/d/readme"}},
      {{u"/d/x", u"/d/X", u"/d/x", u"/d/a", u"/d/X"}, {u"/d/a", u"/d/X", u"/d/x"}},
      {{u"/d/üNÏ", u"/d/a", u"/d/Ünï"}, {u"/d/a", u"/d/Ünï", u"/d/üNÏ"}},
  };
  for (const auto& c : cases) {
    PathList list = c.in;
    NormalizePathList(list, CompareTextCaseBlindThenExact);
    EXPECT_EQ(list, c.out) << c.in.size();
  }
}

// A long normalisation turns to its caller every so many comparisons, sorting or not, and ends
// at once when the caller says so; asked never to stop, it gives what it gives unasked.
TEST(NormalizePathList, AsksBetweenComparisonsAndStopsWhenTold) {
  static int comparisons = 0;
  const PathComparison counted = [](PathView a, PathView b) {
    ++comparisons;
    return CompareTextIgnoringCase(a, b);
  };
  for (const bool shuffled : {true, false}) {
    PathList names;
    for (int i = 0; i < 5000; ++i) {
      const int n = shuffled ? (i * 7919) % 5000 : i;
      names.push_back(Utf8ToUtf16("c:\\d\\" + std::to_string(100000 + n)));
    }
    PathList plain = names;
    NormalizePathList(plain);

    comparisons = 0;
    int turns = 0;
    int mostBetweenTurns = 0;
    int atLastTurn = 0;
    PathList list = names;
    EXPECT_TRUE(NormalizePathList(list, counted, [&] {
      ++turns;
      mostBetweenTurns = std::max(mostBetweenTurns, comparisons - atLastTurn);
      atLastTurn = comparisons;
      return true;
    }));
    EXPECT_EQ(list, plain) << shuffled;
    EXPECT_EQ(turns, comparisons / static_cast<int>(ComparisonsBetweenTurns)) << shuffled;
    EXPECT_LE(mostBetweenTurns, static_cast<int>(ComparisonsBetweenTurns)) << shuffled;

    comparisons = 0;
    turns = 0;
    list = names;
    EXPECT_FALSE(NormalizePathList(list, counted, [&] { return ++turns < 8; }));
    const int beforeTheEighthTurn = 8 * static_cast<int>(ComparisonsBetweenTurns) - 1;
    EXPECT_EQ(comparisons, beforeTheEighthTurn) << "none after the turn that said stop";
  }
}

}  // namespace
}  // namespace sumvane
