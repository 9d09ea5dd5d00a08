/*
 * Checks how the bytes of a data file become sections of checksums, and how those are then looked
 * up by file name. UpdaterData works out encoding, line end and sections from the bytes it is
 * built with, so the tests feed it literal bytes, made by Utf16File for UTF-16. KnownChecksums is
 * built from a parsed UpdaterData and merges sections whose names the given comparison calls
 * equal.
 */
#include "core/updater_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_compare.h"
#include "support/utf16_file.h"

namespace sumvane {
namespace {

// Holds just a name and its checksums, so that the defaulted equality can compare a whole file's
// sections in one EXPECT_EQ.
struct Section {
  std::u16string name;
  std::vector<std::uint32_t> checksums;
  bool operator==(const Section&) const = default;
};

std::vector<Section> SectionsOf(const UpdaterData& data) {
  std::vector<Section> sections;
  for (const DataSection& s : data.Sections()) sections.push_back({s.name, s.checksums});
  return sections;
}

TEST(UpdaterData, ReadsSectionsAndTheirChecksumsAndIgnoresEverythingElse) {
  // A heading has '[' in its first column and ends in ']', with at most blanks after it. The name
  // is all that lies between, so "[d]]" gives "d]", but "[]" opens no section. A checksum line has
  // digits from its first column straight up to '=', and their value must fit 32 bits.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Section> sections;
  } cases[] = {
      {"empty file", "", {}},
      {"one section, CR LF",
       "[engine.dll]\r\n3893830384=1.0.2\r\n417286064=1.1.0\r\n\r\n",
       {{u"engine.dll", {3893830384u, 417286064u}}}},
      {"LF, no final line end", "[a]\n1=x\n\n[b]\n2={LOCALVERSION?}", {{u"a", {1}}, {u"b", {2}}}},
      {"text before the first section and a checksum line outside any",
       "; data of 2019\r\n5=1.0\r\n[a]\r\n6=1.1\r\n",
       {{u"a", {6}}}},
      {"several sections of one name",
       "[a]\n1=x\n[b]\n2=y\n[A]\n3=z\n",
       {{u"a", {1}}, {u"b", {2}}, {u"A", {3}}}},
      {"the largest checksum and one past it",
       "[a]\n4294967295=x\n4294967296=y\n",
       {{u"a", {4294967295u}}}},
      {"leading zeros are the same number", "[a]\n00012=x\n", {{u"a", {12}}}},
      {"not checksum lines",
       "[a]\n=x\n12\n 12=x\n12 =x\n-1=x\n+1=x\n1a=x\n99999999999999999999=x\n",
       {{u"a", {}}}},
      {"trailing spaces after a name, nothing before it, a name at all",
       "[a]  \t\n [b]\n[c] x\n[]\n[d]]\n",
       {{u"a", {}}, {u"d]", {}}}},
      {"a name with brackets and spaces inside", "[[x] y ]\n7=v\n", {{u"[x] y ", {7}}}},
      {"a lone CR is part of the line", "[a]\r1=x\n[b]\n2=y\r\r\n", {{u"b", {2}}}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[caf\xC3\xA9.txt]\r\n9=1\r\n", {{u"café.txt", {9}}}},
      {"bytes that are not UTF-8 are kept as they are",
       "[\xFF.bin]\n3=x\n",
       {{u"\xDCFF.bin", {3}}}},
      {"UTF-16 with its mark", testing::Utf16File(u"[é.dll]\r\n10=2.0\r\n"), {{u"é.dll", {10}}}},
      {"UTF-16 that ends in half a unit", testing::Utf16File(u"[a]\n1=x\n") + "!", {{u"a", {1}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SectionsOf(UpdaterData(c.bytes)), c.sections) << c.what;
  }
}

TEST(UpdaterData, TakesItsEncodingAndLineEndFromTheFile) {
  const struct {
    const char* what;
    std::string bytes;
    DataEncoding encoding;
    std::string lineEnd;
  } cases[] = {
      {"empty: what it is given", "", DataEncoding::Utf8, "\n"},
      {"no line end yet: what it is given", "[a]", DataEncoding::Utf8, "\n"},
      {"CR LF", "x\r\ny\n", DataEncoding::Utf8, "\r\n"},
      {"LF, the first line end counts", "x\ny\r\n", DataEncoding::Utf8, "\n"},
      {"UTF-8 mark", "\xEF\xBB\xBF\r\n", DataEncoding::Utf8WithMark, "\r\n"},
      {"UTF-16 CR LF", testing::Utf16File(u"x\r\n"), DataEncoding::Utf16LittleEndian, "\r\n"},
      {"UTF-16 LF", testing::Utf16File(u"x\n"), DataEncoding::Utf16LittleEndian, "\n"},
      {"UTF-16 mark alone", testing::Utf16File(u""), DataEncoding::Utf16LittleEndian, "\n"},
  };
  for (const auto& c : cases) {
    // The second argument is the line end to report when the bytes hold none, as for "[a]".
    // LineEnd gives plain characters for UTF-16 files too.
    const UpdaterData data(c.bytes, "\n");
    EXPECT_EQ(data.Encoding(), c.encoding) << c.what;
    EXPECT_EQ(data.LineEnd(), c.lineEnd) << c.what;
  }
}

TEST(UpdaterData, LinesCoverEveryByteAfterTheMark) {
  const UpdaterData data(testing::Utf16File(u"[a]\r\n\r\n1=x"));
  const std::vector<DataLine>& lines = data.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // Offsets count bytes from the start of the file, mark included. "[a]" with CR LF is five
  // two-byte units, so the second line begins at 12 and the third at 16; the file ends at 22.
  EXPECT_EQ(lines[0].begin, 2u);
  EXPECT_EQ(lines[0].end, lines[1].begin);
  EXPECT_EQ(lines[1].end, lines[2].begin);
  EXPECT_EQ(lines[2].end, data.Bytes().size());
  EXPECT_EQ(lines[2].contentEnd, lines[2].end);
  EXPECT_EQ(data.LineText(lines[0]), u"[a]");
  EXPECT_EQ(data.LineText(lines[1]), u"");
}

TEST(UpdaterData, HoldsOnlyNamesThatReadBackAsThemselves) {
  // The encoding comes from the bytes: none at all give UTF-8, a mark alone gives UTF-16.
  const UpdaterData utf8(""), utf16(testing::Utf16File(u""));
  EXPECT_TRUE(utf8.CanHoldName(u"caf\u00E9 [1].txt"));
  EXPECT_TRUE(utf8.CanHoldName(u"\xDCFF.bin"));   // a POSIX name's byte that is not UTF-8
  EXPECT_FALSE(utf8.CanHoldName(u"\xD800.bin"));  // a lone surrogate of a Windows name
  EXPECT_TRUE(utf16.CanHoldName(u"\xD800.bin"));
  // In either encoding an empty name would make "[]", which is no heading, and a line feed would
  // cut the heading in two, while a lone CR ends no line.
  for (const UpdaterData* data : {&utf8, &utf16}) {
    EXPECT_FALSE(data->CanHoldName(u""));
    EXPECT_FALSE(data->CanHoldName(u"two\nlines"));
    EXPECT_TRUE(data->CanHoldName(u"cr\rinside"));
  }
}

TEST(KnownChecksums, GathersEveryChecksumOfANameLetterCaseAside) {
  const UpdaterData data("[engine.dll]\n3=a\n[readme.txt]\n2=b\n[ENGINE.DLL]\n1=c\n[Engine.dll]\n");
  const KnownChecksums known(data, CompareTextIgnoringCase);
  const KnownChecksums::Name* engine = known.Find(u"Engine.DLL");
  ASSERT_NE(engine, nullptr);
  // The file has 3 before 1, in its first and third sections; the merged checksums come out
  // ascending.
  EXPECT_EQ(std::vector(engine->checksums.begin(), engine->checksums.end()),
            (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(engine->firstSection, 0u);
  EXPECT_EQ(engine->lastSection, 3u);  // where its next checksum goes, though it has none yet
  EXPECT_EQ(engine->name, u"engine.dll");
  const auto readme = known.Find(u"readme.txt")->checksums;
  EXPECT_EQ(std::vector(readme.begin(), readme.end()), (std::vector<std::uint32_t>{2}));
  // Names match as a whole, so the mere beginning of one finds nothing, which Find reports as
  // null.
  EXPECT_EQ(known.Find(u"engine.dl"), nullptr);
  EXPECT_EQ(known.Names().size(), 2u);
}

}  // namespace
}  // namespace sumvane
