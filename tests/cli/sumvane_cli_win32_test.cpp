// sumvane-cli's cases that only Windows shows: case-blind names, files held by another program,
// lone surrogates in names; and what the shared cases need of this platform.

#include <windows.h>

#include <string>
#include <vector>

#include "cli/run_program.h"
#include "cli/sumvane_cli_fixture.h"
#include "platform/utf.h"
#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace testing {

std::vector<RefusingOutput> RefusingOutputs() {
  return {{"a handle that refuses writes", OutputTo::ReadOnlyHandle}};
}

// Held without read sharing: it cannot be opened while this holds it.
UnreadableFile::UnreadableFile(TempFolder& folder) : path_(folder.Write(u"held.bin", "held")) {
  const HANDLE held =
      CreateFileW(WideCString(path_), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held != INVALID_HANDLE_VALUE) held_ = std::shared_ptr<void>(held, CloseHandle);
}

}  // namespace testing

namespace {

// An output file that the system refuses in a folder that exists comes with the system's own
// words, as FormatMessage gives them: Wine shows sysfs as Z:\sys, where it makes no file.
TEST_F(SumvaneCli, AnOutputFileTheSystemRefusesIsToldWithTheSystemsReason) {
  const auto result = Run({u"-o", u"Z:\\sys\\sums.txt", In(u"A.txt")});
  EXPECT_EQ(result.status, 1);
  const std::string start = "sumvane-cli: could not write the output file (";
  const std::string end = "): Z:\\sys\\sums.txt\n";
  EXPECT_TRUE(result.err.starts_with(start) && result.err.ends_with(end) &&
              result.err.size() > start.size() + end.size())
      << result.err;
}

TEST_F(SumvaneCli, NamesThatDifferOnlyInCaseAreOneFile) {
  const auto result = Run({In(u"a.TXT"), In(u"A.txt"), In(u"b.txt")});
  EXPECT_EQ(result.status, 0);
  const std::string rest = Blocks({u"b.txt"});
  EXPECT_TRUE(result.out == Blocks({u"A.txt"}) + rest ||
              result.out == Blocks({u"A.txt"}).replace(1, 5, "a.TXT") + rest)
      << result.out;
}

TEST_F(SumvaneCli, AFileHeldWithoutReadSharingGetsZeroAndStatusOne) {
  const HANDLE held =
      CreateFileW(WideCString(In(u"b.txt")), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto result = Run({In(u"b.txt"), In(u"A.txt")});
  CloseHandle(held);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, Blocks({u"A.txt"}) + "[b.txt]\r\n0={LOCALVERSION?}\r\n\r\n");
  EXPECT_NE(result.err.find(Utf8(In(u"b.txt")) + "\n"), std::string::npos) << result.err;
}

// A log that a running program writes, letting others read and write it, gets its true value:
// in one pass, and in ranges that each open it again.
TEST_F(SumvaneCli, AFileAnotherProgramHoldsOpenForWritingGetsItsTrueChecksum) {
  const std::string content = Bytes(testing::RandomBytes(8 * (1 << 20) + 65521 + 1, 40));
  const std::size_t written = content.size() - 1000;
  Add(u"log.bin", content.substr(0, written));
  contents_[u"log.bin"] = content;
  const HANDLE writer =
      CreateFileW(WideCString(In(u"log.bin")), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD appended = 0;
  const bool wrote = SetFilePointer(writer, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                     WriteFile(writer, content.data() + written,
                               static_cast<DWORD>(content.size() - written), &appended, nullptr);
  const std::u16string jobs[] = {u"1", u"2"};
  std::vector<testing::ProgramResult> results;
  for (const auto& n : jobs) results.push_back(Run({u"-j", n, In(u"log.bin"), In(u"A.txt")}));
  CloseHandle(writer);
  ASSERT_TRUE(wrote);
  ASSERT_EQ(appended, content.size() - written);
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE("-j " + Utf8(jobs[i]));
    EXPECT_EQ(results[i].status, 0);
    EXPECT_EQ(results[i].out, Blocks({u"A.txt", u"log.bin"}));
    EXPECT_EQ(results[i].err, "");
  }
}

// The system's own check, apart from the program's conversion.
bool IsValidUtf8(std::string_view bytes) {
  return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                              static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// A Windows name may hold a lone surrogate; it is written as U+FFFD, so that the output stays
// valid UTF-8. Wine makes no such file, so the names passed over and the options show it here.
TEST_F(SumvaneCli, ALoneSurrogateInANameIsWrittenAsTheReplacementCharacter) {
  const std::string replacement = "\xEF\xBF\xBD";
  const auto option = Run({In(u"A.txt"), u"-\xDC9F"});
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.err, "sumvane-cli: unknown option -" + replacement +
                            "\nTry 'sumvane-cli --help' for more information.\n");

  const struct {
    std::u16string name;
    std::string utf8;
  } cases[] = {
      {u"gone-\xDC80.txt", "gone-" + replacement + ".txt"},
      {u"gone-\xDCFF", "gone-" + replacement},
      {u"gone-\xD800\xDCFF\xDBFF", "gone-\xF0\x90\x83\xBF" + replacement},
      {u"\xDC80\xD800", replacement + replacement},
  };
  for (const auto& c : cases) {
    const auto result = Run({In(u"A.txt"), In(u"") + c.name});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, Blocks({u"A.txt"}));
    EXPECT_EQ(result.err,
              "sumvane-cli: passed over, no such file: " + Utf8(In(u"")) + c.utf8 + "\n");
    EXPECT_TRUE(IsValidUtf8(result.err)) << result.err;
  }
}

}  // namespace
}  // namespace sumvane
