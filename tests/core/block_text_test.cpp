/*
 * Pins the text of a checksum block from both sides, writing and reading. ReportBlock turns a
 * path, a checksum and a version ending into three lines: the file name in brackets, the checksum
 * line and an empty line. ReadSectionName and ReadChecksumLine are then run on those same lines to
 * get the name and number back, and on hand-written lines to fix what they take and refuse.
 */
#include "core/block_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sumvane {
namespace {

// A folder in the platform's own spelling, so that file names come out as on that platform.
Path BlockPathOf(std::u16string_view name) {
  // The first separator tells the platform: a slash gives "/d/a.dll", anything else "C:\d\a.dll",
  // and both must come out as "a.dll".
  return (FileNameSeparators.front() == u'/' ? Path(u"/d/") : Path(u"C:\\d\\")) + Path(name);
}

TEST(ChecksumLine, IsPlainAsciiDecimalWithThePlaceholder) {
  EXPECT_EQ(ChecksumLine(0), u"0={LOCALVERSION?}");
  EXPECT_EQ(ChecksumLine(891568578), u"891568578={LOCALVERSION?}");
  EXPECT_EQ(ChecksumLine(0xFFFFFFFF), u"4294967295={LOCALVERSION?}");
  // The separator counts as part of the placeholder: 1 for "=", 2 for the braces, 12 for the word
  // and 1 for "?".
  EXPECT_EQ(LocalVersionPlaceholder.size(), 16u);
}

TEST(ReportBlock, NamesTheFileAndEndsTheChecksumLineInTheVersionGiven) {
  using Lines = std::array<std::u16string, 3>;
  EXPECT_EQ(ReportBlock(BlockPathOf(u"a b.dll"), 7),
            (Lines{u"[a b.dll]", u"7={LOCALVERSION?}", u""}));
  EXPECT_EQ(ReportBlock(BlockPathOf(u"a.dll"), 7, u"=2.4.0"), (Lines{u"[a.dll]", u"7=2.4.0", u""}));
}

// A version given as text follows the separator, as the placeholder does.
TEST(LocalVersionEnd, PutsTheSeparatorBeforeTheVersion) {
  EXPECT_EQ(LocalVersionEnd(u"2.4.0"), u"=2.4.0");
  EXPECT_EQ(LocalVersionEnd(u"a=b"), u"=a=b");
  EXPECT_EQ(ChecksumLine(7, LocalVersionEnd(u"{LOCALVERSION?}")), ChecksumLine(7));
}

// What the writer spells, the reader reads back: the name, and the value at its edges, whatever
// the version says.
TEST(BlockText, TheReaderReadsBackWhatTheWriterWrote) {
  const struct {
    std::u16string_view name;
    std::uint32_t crc;
    std::u16string_view version;
  } cases[] = {
      {u"a.dll", 0, u"1.0"},
      {u"engine [x64].dll", 4294967295, u"{LOCALVERSION?}"},
      {u"x", 891568578, u"=="},
      {u"with spaces ", 10, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    const auto block = ReportBlock(BlockPathOf(c.name), c.crc, LocalVersionEnd(c.version));
    std::u16string name;
    ASSERT_TRUE(ReadSectionName(block[0], name));
    EXPECT_EQ(name, c.name);
    // Starts one off the expected value, so a reader that returns true without storing anything
    // fails; for 4294967295 the sum wraps to 0, which still differs.
    std::uint32_t crc = c.crc + 1;
    ASSERT_TRUE(ReadChecksumLine(block[1], crc));
    EXPECT_EQ(crc, c.crc);
    // Cut at the first "=", since the version may hold more: "891568578===" leaves "==".
    EXPECT_EQ(block[1].substr(block[1].find(u'=') + 1), c.version);
    EXPECT_FALSE(ReadSectionName(block[2], name));
    EXPECT_FALSE(ReadChecksumLine(block[2], crc));
  }
}

TEST(ReadChecksumLine, TakesDecimalDigitsBelowTwoToTheThirtyTwoBeforeTheSeparator) {
  const struct {
    std::u16string_view line;
    bool read;
    std::uint32_t crc;
  } cases[] = {
      {u"4294967295=x", true, 4294967295},
      {u"4294967296=x", false, 0},
      {u"007=", true, 7},
      {u"=1.0", false, 0},
      {u"12", false, 0},
      {u"1 2=x", false, 0},
      {u"-1=x", false, 0},
      {u"[a.dll]", false, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t crc = 0;
    EXPECT_EQ(ReadChecksumLine(c.line, crc), c.read) << std::string(c.line.begin(), c.line.end());
    // For a refused line only the return value is checked, not what crc holds.
    if (c.read) {
      EXPECT_EQ(crc, c.crc);
    }
  }
}

TEST(ReadSectionName, TakesANonEmptyNameInBracketsWithTrailingBlanksAfterThem) {
  const struct {
    std::u16string_view line;
    std::u16string_view name;  // empty: not a section line
  } cases[] = {
      {u"[a.dll]", u"a.dll"}, {u"[a.dll] \t", u"a.dll"}, {u"[[a]]", u"[a]"}, {u"[]", u""},
      {u" [a.dll]", u""},     {u"[a.dll", u""},          {u"a.dll]", u""},   {u"1=x", u""},
  };
  for (const auto& c : cases) {
    std::u16string name;
    EXPECT_EQ(ReadSectionName(c.line, name), !c.name.empty())
        << std::string(c.line.begin(), c.line.end());
    // Checked for refused lines too: name must then still be empty.
    EXPECT_EQ(name, c.name);
  }
}

}  // namespace
}  // namespace sumvane
