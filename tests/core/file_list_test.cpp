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
    NormalizePathList(list, CaseBlindThenExactOrder);
    EXPECT_EQ(list, c.out) << c.in.size();
  }
}

// The keys only shorten the work: the normal form is the one that the comparisons alone give,
// for names that the locale orders oddly, calls equal, or that differ only in letter case.
TEST(NormalizePathList, KeysGiveTheNormalFormOfTheComparisonsAlone) {
  const std::u16string parts[] = {u"a",          u"A",      u"b",      u"\u00E9", u"\u00C9",
                                  u"e\u0301",    u"\u00AD", u"\u200B", u"\u00DF", u"ss",
                                  u"\U0001F600", u"1",      u"10",     u"-",      u".",
                                  u"\\",         u"\u0378", u"\u0379"};
  PathList names;
  for (int i = 0; i < 3000; ++i) {
    Path name = u"C:\\d\\";
    for (int n = i; n > 0; n /= 18) name += parts[(n * 7 + i) % 18];
    names.push_back(name);
  }
  for (int i = 0; i < 500; ++i) names.push_back(names[(i * 7919) % names.size()]);
  for (const PathOrder& order : {CaseBlindOrder, CaseBlindThenExactOrder}) {
    PathList byKeys = names, byComparisons = names;
    NormalizePathList(byKeys, order);
    NormalizePathList(byComparisons, PathOrder{order.compare});
    EXPECT_EQ(byKeys, byComparisons);
    EXPECT_LT(byKeys.size(), names.size());
  }
}

// The keys of a long list fill many blocks, one key may need a block larger than the others,
// and a short key may still fit where a long one did not: the same normal form all the same.
TEST(NormalizePathList, KeysOverManyBlocksGiveTheNormalFormOfTheComparisonsAlone) {
  PathList names;
  for (int i = 0; i < 3000; ++i) {
    const int n = (i * 7919) % 2500;  // five hundred of them twice
    names.push_back(Utf8ToUtf16((n % 2 ? "/D/File" : "/d/file") + std::to_string(n)));
    if (i == 1500) names.push_back(Path((std::size_t{1} << 20) + 1, u'b'));
  }
  for (const PathOrder& order : {CaseBlindOrder, CaseBlindThenExactOrder}) {
    PathList byKeys = names, byComparisons = names;
    NormalizePathList(byKeys, order);
    NormalizePathList(byComparisons, PathOrder{order.compare});
    EXPECT_EQ(byKeys, byComparisons);
    EXPECT_LT(byKeys.size(), names.size());
  }
}

// A long normalisation turns to its caller every so many steps (a key made, two compared),
// sorting or not, and ends at once when the caller says so; asked never to stop, it gives what
// it gives unasked.
TEST(NormalizePathList, AsksBetweenComparisonsAndStopsWhenTold) {
  static int calls = 0;
  const PathComparison counted = [](PathView a, PathView b) {
    ++calls;
    return CompareTextIgnoringCase(a, b);
  };
  const PathSortKey countedKey = [](PathView path) {
    ++calls;
    return TextSortKey(path);
  };
  for (const PathOrder& order : {PathOrder{counted}, PathOrder{counted, countedKey}}) {
    for (const bool shuffled : {true, false}) {
      PathList names;
      for (int i = 0; i < 5000; ++i) {
        const int n = shuffled ? (i * 7919) % 5000 : i;
        names.push_back(Utf8ToUtf16("c:\\d\\" + std::to_string(100000 + n)));
      }
      PathList plain = names;
      NormalizePathList(plain);
      const bool keyed = order.key != nullptr;

      calls = 0;
      int turns = 0;
      int mostBetweenTurns = 0;
      int atLastTurn = 0;
      PathList list = names;
      EXPECT_TRUE(NormalizePathList(list, order, [&] {
        ++turns;
        mostBetweenTurns = std::max(mostBetweenTurns, calls - atLastTurn);
        atLastTurn = calls;
        return true;
      }));
      EXPECT_EQ(list, plain) << shuffled << keyed;
      EXPECT_LE(mostBetweenTurns, static_cast<int>(ComparisonsBetweenTurns)) << shuffled << keyed;
      // Without keys every step is a call of the comparison; with them most are of bytes. A list
      // already in order is only checked.
      if (keyed && shuffled) {
        EXPECT_GT(turns, calls / static_cast<int>(ComparisonsBetweenTurns)) << shuffled;
      } else {
        EXPECT_EQ(turns, calls / static_cast<int>(ComparisonsBetweenTurns)) << shuffled;
      }

      calls = 0;
      turns = 0;
      int atStop = -1;
      list = names;
      EXPECT_FALSE(NormalizePathList(list, order, [&] {
        if (++turns < 8) return true;
        atStop = calls;
        return false;
      }));
      EXPECT_EQ(calls, atStop) << "none after the turn that said stop" << shuffled << keyed;
    }
  }
}

}  // namespace
}  // namespace sumvane
