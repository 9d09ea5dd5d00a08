// sumvane-cli's cases that only POSIX shows: case twins, names that are not UTF-8, devices;
// and what the shared cases need of this platform.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/run_program.h"
#include "cli/sumvane_cli_fixture.h"
#include "platform/utf.h"
#include "support/temp_folder.h"

namespace sumvane {
namespace testing {

std::vector<RefusingOutput> RefusingOutputs() {
  return {{"/dev/full", OutputTo::DeviceFull}, {"a closed pipe", OutputTo::ClosedPipe}};
}

// Opens, but no read of it succeeds: a process's own memory from address 0, even for root.
UnreadableFile::UnreadableFile(TempFolder&)
    : path_(u"/proc/self/mem"), held_(std::make_shared<int>(0)) {}

}  // namespace testing

namespace {

TEST_F(SumvaneCli, NamesThatDifferOnlyInCaseAreTwoFilesInTheCaseBlindOrder) {
  Add(u"Twin.txt", "upper");
  Add(u"twin.txt", "lower");
  const auto result = Run({In(u"twin.txt"), In(u"zz-missing"), In(u"Twin.txt"), In(u"b.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, Blocks({u"b.txt", u"Twin.txt", u"twin.txt"}));
  // One name to an updater on Windows: told, though both blocks are printed.
  EXPECT_EQ(result.err, PassedOver({In(u"zz-missing")}) +
                            "sumvane-cli: two files of one name, which the updater cannot tell "
                            "apart: " +
                            Utf8(In(u"Twin.txt")) + " and " + Utf8(In(u"twin.txt")) + "\n");
}

// A POSIX name may hold a line feed, which would break its block in two: such a file gets no
// block and fails the run as a file that could not be read does, and the rest are still printed.
TEST_F(SumvaneCli, ANameThatNoBlockCanHoldIsNamedAndLeftOutWithStatusOne) {
  Add(u"sub/two\nlines.dll", "x");
  const auto result = Run({u"-r", In(u"sub")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, Blocks({u"deep.bin"}));
  EXPECT_EQ(result.err, "sumvane-cli: a name that no block can hold, left out: " +
                            Utf8(In(u"sub/two\nlines.dll")) + "\n");
}

// An output file that the system refuses in a folder that exists comes with the system's
// words: sysfs makes no file of a user's, root's neither.
TEST_F(SumvaneCli, AnOutputFileTheSystemRefusesIsToldWithTheSystemsReason) {
  const auto result = Run({u"-o", u"/sys/sums.txt", In(u"A.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "sumvane-cli: could not write the output file (Permission denied): /sys/sums.txt\n");
}

// A POSIX name is bytes: one that is not UTF-8 is printed as those very bytes.
TEST_F(SumvaneCli, ANameThatIsNotUtf8IsPrintedAsItsOwnBytes) {
  const std::string latin1 = "caf\xE9.txt";
  std::ofstream(folder_.Root() / latin1, std::ios::binary) << "abc";
  const Path missing = Utf8ToUtf16(Utf8(In(u"")) + "\xFF\xED\xB2\x80.txt");
  const auto result = Run({Utf8ToUtf16(Utf8(In(u"")) + latin1), missing});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "[" + latin1 + "]\n891568578={LOCALVERSION?}\n\n");
  EXPECT_EQ(result.err,
            "sumvane-cli: passed over, no such file: " + Utf8(In(u"")) + "\xFF\xED\xB2\x80.txt\n");
}

TEST_F(SumvaneCli, AFileThatFailsToReadGetsZeroAndStatusOneAndDevicesArePassedOver) {
  // Reading a process's own memory from address 0 fails: a file that opens but cannot be read,
  // even for root.
  const auto result = Run({u"/proc/self/mem", In(u"A.txt"), u"/dev/null"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "[mem]\n0={LOCALVERSION?}\n\n" + Blocks({u"A.txt"}));
  EXPECT_NE(result.err.find("could not read, shown as 0: /proc/self/mem\n"), std::string::npos)
      << result.err;
  // A device is not a regular file: passed over, as reading it need never end.
  EXPECT_NE(result.err.find("passed over, not a file: /dev/null\n"), std::string::npos);
}

}  // namespace
}  // namespace sumvane
