/*
 * Runs small lists through NormalizeKeepingCaseTwins, which sorts the vector in place without
 * regard to case, then by exact text.
 */
#include "core/file_list_case_twins.h"

#include <gtest/gtest.h>

#include <vector>

namespace sumvane {
namespace {

TEST(NormalizeKeepingCaseTwins, OrdersCaseBlindKeepsTwinsAndDropsOnlyRepeats) {
  const struct {
    // Five entries x, X, x, a, X become a, X, x: the repeats go, and X comes before x because its
    // code unit is smaller.
    std::vector<Path> in;
    std::vector<Path> out;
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
    std::vector<Path> paths = c.in;
    NormalizeKeepingCaseTwins(paths);
    EXPECT_EQ(paths, c.out) << c.in.size();
  }
}

}  // namespace
}  // namespace sumvane
