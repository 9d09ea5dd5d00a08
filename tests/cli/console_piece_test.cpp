#include "cli/console_piece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumvane {
namespace {

// The pieces a console gets for `text`, one write each.
std::vector<std::u16string> Pieces(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  while (!text.empty()) {
    const std::size_t length = ConsolePieceLength(text);
    if (length == 0) break;
    pieces.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return pieces;
}

TEST(ConsolePieceLength, NeverPartsASurrogatePairAndLosesNothing) {
  constexpr std::size_t Limit = 8192;
  const std::u16string emoji = u"\U0001F600";  // one pair
  const struct {
    std::u16string text;
    std::vector<std::size_t> lengths;
  } cases[] = {
      {u"", {}},
      {std::u16string(Limit, u'a'), {Limit}},
      {std::u16string(Limit + 1, u'a'), {Limit, 1}},
      // The pair at the end of the first piece stays whole: the piece gives up its high half.
      {std::u16string(Limit - 1, u'a') + emoji + u"b", {Limit - 1, 3}},
      {std::u16string(Limit - 2, u'a') + emoji + u"b", {Limit, 1}},
      {std::u16string(Limit, u'a') + emoji, {Limit, 2}},
      {std::u16string(Limit - 1, u'a') + emoji, {Limit - 1, 2}},
      // Nothing but pairs: every piece ends after a whole one.
      {[&] {
         std::u16string pairs;
         for (int i = 0; i < 5000; ++i) pairs += emoji;
         return pairs;
       }(),
       {Limit, 1808}},
      // A lone high surrogate at the edge is no pair to keep together.
      {std::u16string(Limit - 1, u'a') + u"\xD800" + u"b", {Limit, 1}},
      {std::u16string(Limit - 1, u'a') + u"\xD800\xD800\xDC00", {Limit, 2}},
  };
  for (const auto& c : cases) {
    const std::vector<std::u16string> pieces = Pieces(c.text);
    std::vector<std::size_t> lengths;
    std::u16string joined;
    for (const auto& piece : pieces) {
      lengths.push_back(piece.size());
      joined += piece;
    }
    EXPECT_EQ(lengths, c.lengths) << c.text.size() << " units";
    EXPECT_EQ(joined, c.text);
  }
}

}  // namespace
}  // namespace sumvane
