/*
 * Compares the text that UpdatedData returns, byte for byte, with the text expected. Each case
 * goes the whole way from raw bytes through UpdaterData, KnownChecksums and CheckAgainstData, so
 * the insertions rest on standings that the real check gave. A file that is Same adds nothing, a
 * Changed one adds a line to the last section of its name, and a New one adds a block at the end;
 * the bytes already there stay as they are.
 */
#include "core/data_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_check.h"
#include "core/report.h"
#include "platform/text_compare.h"
#include "support/expected_report.h"
#include "support/fake_file_system.h"
#include "support/utf16_file.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::FileOfRun;

// Runs one update in memory. The standings match the files by position, so the check and the
// update must get the same list in the same order. lineEnd counts only for bytes that hold no line
// end of their own.
std::string Updated(const std::string& bytes, const std::vector<FileValue>& files,
                    std::string_view lineEnd = "\n") {
  const UpdaterData data(bytes, lineEnd);
  const KnownChecksums known(data, CompareTextIgnoringCase);
  return UpdatedData(data, known, files, CheckAgainstData(known, files));
}

TEST(UpdatedData, InsertsOnlyTheLinesOfChangedAndNewFiles) {
  // An inserted line takes a line end before it where the text has none, and gets none after it
  // when it comes last: [a] with value 4 becomes [a], a line end and the checksum line. Half a
  // UTF-16 unit at the end must stay last, since text put after it would be split at the wrong
  // byte. A stray byte before [a] keeps that line from naming a, so a gets a new block.
  const struct {
    const char* what;
    // A std::string carries its length, which the UTF-16 cases need: their ASCII characters each
    // hold a zero byte.
    std::string before;
    // The order matters for new files alone: z.txt before b.txt here gives the blocks in that
    // order, while a changed file's line goes to its section.
    std::vector<FileValue> files;
    // A new file's block closes with an empty line; a line added to an existing section brings
    // none.
    std::string after;
  } cases[] = {
      {"a changed file's line after its section's last checksum line",
       "[engine.dll]\r\n3893830384=1.0.2\r\n417286064=1.1.0\r\n\r\n[readme.txt]\r\n"
       "1329775033={LOCALVERSION?}\r\n",
       {FileOfRun(u"engine.dll", 5), FileOfRun(u"readme.txt", 1329775033)},
       "[engine.dll]\r\n3893830384=1.0.2\r\n417286064=1.1.0\r\n5={LOCALVERSION?}\r\n\r\n"
       "[readme.txt]\r\n1329775033={LOCALVERSION?}\r\n"},
      {"new files' blocks at the end, in the run's order",
       "[a]\r\n1=1.0\r\n\r\n",
       {FileOfRun(u"z.txt", 7), FileOfRun(u"a", 1), FileOfRun(u"b.txt", 8)},
       "[a]\r\n1=1.0\r\n\r\n[z.txt]\r\n7={LOCALVERSION?}\r\n\r\n[b.txt]\r\n8={LOCALVERSION?}"
       "\r\n\r\n"},
      {"blocks follow a text that ends in a line end directly, as the window appends",
       "[a]\n1=1.0\n",
       {FileOfRun(u"b", 2)},
       "[a]\n1=1.0\n[b]\n2={LOCALVERSION?}\n\n"},
      {"no final line end: the insertions bring their own",
       "[a]\n1=x",
       {FileOfRun(u"a", 2), FileOfRun(u"b", 3)},
       "[a]\n1=x\n2={LOCALVERSION?}\n[b]\n3={LOCALVERSION?}\n\n"},
      {"a name line last, with no line end", "[a]", {FileOfRun(u"a", 4)}, "[a]\n4={LOCALVERSION?}"},
      {"several sections of one name: into the last",
       "[a]\n1=x\n[b]\n2=y\n[A]\n3=z\n\n",
       {FileOfRun(u"a", 9), FileOfRun(u"b", 2)},
       "[a]\n1=x\n[b]\n2=y\n[A]\n3=z\n9={LOCALVERSION?}\n\n"},
      {"a checksum known in an earlier section of the name is the same",
       "[a]\n1=x\n[A]\n3=z\n",
       {FileOfRun(u"a", 1)},
       "[a]\n1=x\n[A]\n3=z\n"},
      {"a section without checksum lines: right after its name",
       "[a]\n; note\n[b]\n",
       {FileOfRun(u"a", 4)},
       "[a]\n4={LOCALVERSION?}\n; note\n[b]\n"},
      {"lines after the last checksum line stay after the new one",
       "[a]\r\n1=x\r\n; kept\r\n\r\n[b]\r\n",
       {FileOfRun(u"A", 2)},
       "[a]\r\n1=x\r\n2={LOCALVERSION?}\r\n; kept\r\n\r\n[b]\r\n"},
      {"a checksum line before the first section counts for no name",
       "5=1.0\n[a]\n6=1.1\n",
       {FileOfRun(u"x", 5)},
       "5=1.0\n[a]\n6=1.1\n[x]\n5={LOCALVERSION?}\n\n"},
      {"an empty data file: the first release's data",
       "",
       {FileOfRun(u"a", 1), FileOfRun(u"b", 2)},
       "[a]\n1={LOCALVERSION?}\n\n[b]\n2={LOCALVERSION?}\n\n"},
      {"a UTF-8 mark alone",
       "\xEF\xBB\xBF",
       {FileOfRun(u"a", 1)},
       "\xEF\xBB\xBF[a]\n1={LOCALVERSION?}\n\n"},
      {"a non-ASCII name in UTF-8",
       "[x]\r\n",
       {FileOfRun(u"café.txt", 1)},
       "[x]\r\n[caf\xC3\xA9.txt]\r\n1={LOCALVERSION?}\r\n\r\n"},
      {"bytes that are not UTF-8 stay as they are",
       "\xFF[a]\n1=\xFE\n",
       {FileOfRun(u"a", 2)},
       "\xFF[a]\n1=\xFE\n[a]\n2={LOCALVERSION?}\n\n"},
      {"UTF-16 stays UTF-16, with its mark and line end",
       testing::Utf16File(u"[é.dll]\r\n10=2.0\r\n"),
       {FileOfRun(u"é.dll", 11), FileOfRun(u"ü.txt", 12)},
       testing::Utf16File(
           u"[é.dll]\r\n10=2.0\r\n11={LOCALVERSION?}\r\n[ü.txt]\r\n12={LOCALVERSION?}\r\n\r\n")},
      {"UTF-16 that ends in half a unit: the text goes on before it",
       testing::Utf16File(u"[a]\n1=x") + "!",
       {FileOfRun(u"a", 2), FileOfRun(u"b", 3)},
       testing::Utf16File(u"[a]\n1=x\n2={LOCALVERSION?}\n[b]\n3={LOCALVERSION?}\n\n") + "!"},
      {"nothing changed: the same bytes", "[a]\r\n1=x", {FileOfRun(u"a", 1)}, "[a]\r\n1=x"},
  };
  for (const auto& c : cases) {
    // This comparison covers the bytes that were there before as well, so a changed mark, line end
    // or undecodable byte fails it too.
    EXPECT_EQ(Updated(c.before, c.files), c.after) << c.what;
    // A second update finds nothing more to add.
    EXPECT_EQ(Updated(c.after, c.files), c.after) << c.what << ", a second time";
  }
}

TEST(UpdatedData, ADataFileWithNoLineEndYetGetsTheOneAskedFor) {
  EXPECT_EQ(Updated("", {FileOfRun(u"a", 1)}, "\r\n"), "[a]\r\n1={LOCALVERSION?}\r\n\r\n");
  EXPECT_EQ(Updated("[a]", {FileOfRun(u"a", 2)}, "\r\n"), "[a]\r\n2={LOCALVERSION?}");
  // The text's own line end wins over the one asked for, so the file does not end up with two
  // kinds.
  EXPECT_EQ(Updated("[a]\n", {FileOfRun(u"b", 2)}, "\r\n"), "[a]\n[b]\n2={LOCALVERSION?}\n\n");
}

}  // namespace
}  // namespace sumvane
