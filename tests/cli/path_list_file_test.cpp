#include "cli/path_list_file.h"

#include <gtest/gtest.h>

#include "platform/utf.h"

namespace sumvane {
namespace {

TEST(ParsePathList, TakesOneNameALineWhateverTheLineEndsAndSkipsTheMarkAndEmptyLines) {
  const struct {
    std::string_view text;
    std::vector<Path> paths;
  } cases[] = {
      {"", {}},
      {"\xEF\xBB\xBF", {}},
      {"a\nb", {u"a", u"b"}},
      {"\xEF\xBB\xBF"
       "a\r\n\r\n\nb\r\n",
       {u"a", u"b"}},
      // Only the first mark is one; a name keeps its spaces, quotes and a CR not at its end.
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "a\n",
       {u"\uFEFFa"}},
      {" a b \n\"q\"\nx\ry\r\r\n", {u" a b ", u"\"q\"", u"x\ry\r"}},
      {"\xC3\xA9t\xC3\xA9\n", {u"été"}},
  };
  for (const auto& c : cases) {
    const PathListFile list = ParsePathList(c.text);
    EXPECT_EQ(list.paths, c.paths) << c.text;
    EXPECT_EQ(list.invalidLine, 0u) << c.text;
  }
}

// Windows names are UTF-16: a line that is no UTF-8 names no file, and its number is told. A
// POSIX name is bytes, and any line names one.
TEST(ParsePathList, ALineThatIsNotUtf8IsToldByItsNumberOnWindowsAndKeptAsBytesElsewhere) {
  const std::string text = "a\r\n\r\nb\xFF\nc\n";
  const PathListFile list = ParsePathList(text);
#ifdef _WIN32
  EXPECT_EQ(list.invalidLine, 3u);
#else
  EXPECT_EQ(list.invalidLine, 0u);
  ASSERT_EQ(list.paths.size(), 3u);
  EXPECT_EQ(Utf16ToUtf8(list.paths[1]), "b\xFF");
#endif
}

}  // namespace
}  // namespace sumvane
