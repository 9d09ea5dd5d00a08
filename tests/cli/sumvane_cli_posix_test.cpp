// sumvane-cli's cases that only POSIX shows: case twins, names that are not UTF-8, devices;
// and what the shared cases need of this platform.

#include <sys/stat.h>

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

// A walked tree big enough that every reader takes runs of files, with links to files and to
// folders, a dangling link, a FIFO and a folder that cannot be read: any number of jobs prints
// the bytes of one, and those are the blocks of the tree's files, worked out with zlib.
TEST_F(SumvaneCli, ManyReadersOverAWalkedTreePrintWhatOneReaderPrints) {
  std::vector<std::u16string> names = {u"deep.bin"};
  for (int i = 0; i < 300; ++i) {
    const std::u16string name = u"f" + Utf8ToUtf16(std::to_string(i)) + u".bin";
    Add(u"sub/d" + Utf8ToUtf16(std::to_string(i % 7)) + u"/" + name,
        Bytes(testing::RandomBytes(static_cast<std::size_t>(i * 37 % 9000), 100 + i)));
    names.push_back(name);
  }
  const std::filesystem::path sub = folder_.Root() / "sub";
  std::filesystem::create_symlink(folder_.Root() / "A.txt", sub / "to-file.txt");
  contents_[u"to-file.txt"] = "abc";
  names.push_back(u"to-file.txt");
  std::filesystem::create_directory_symlink(sub / "d1", sub / "to-folder");
  std::filesystem::create_symlink(sub / "missing", sub / "dangling");
  ASSERT_EQ(::mkfifo((sub / "fifo").c_str(), 0600), 0);
  Add(u"sub/locked/inner.bin", "inner");
  ::chmod((sub / "locked").c_str(), 0);

  std::vector<testing::ProgramResult> results;
  for (const char16_t* jobs : {u"1", u"2", u"7"})
    results.push_back(Run({u"-j", jobs, u"-r", In(u"sub")}));
  ::chmod((sub / "locked").c_str(), 0700);
  for (const auto& result : results) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, results.front().out);
    EXPECT_EQ(result.err, results.front().err);
  }
  const std::string& out = results.front().out;
  for (const auto& name : names) {
    EXPECT_NE(out.find(Blocks({name})), std::string::npos) << Utf8(name);
  }
  EXPECT_EQ(out.size(), Blocks(names).size());
  EXPECT_NE(results.front().err.find("could not read the folder: " + Utf8(In(u"sub/locked"))),
            std::string::npos)
      << results.front().err;
}

// Folders enough that the walk's threads share them out, three of them unreadable at two depths,
// a folder and files the exclusions name, and a link to a folder: every -j tells the same, in
// the same order, and the blocks are zlib's for the files that are left.
TEST_F(SumvaneCli, AWalkOnManyThreadsFindsAndTellsWhatOneThreadDoes) {
  const std::vector<std::u16string> locked = {u"tree/d02", u"tree/d05/e2", u"tree/d09/e0"};
  std::vector<std::u16string> names;
  for (int d = 0; d < 12; ++d) {
    for (int e = 0; e < 3; ++e) {
      const std::string folder =
          "tree/d" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "/e" + std::to_string(e);
      const bool unread = std::any_of(locked.begin(), locked.end(), [&](const auto& path) {
        return (Utf8ToUtf16(folder) + u"/").starts_with(path + u"/");
      });
      for (int k = 0; k < 4; ++k) {
        const std::u16string name =
            u"f" + Utf8ToUtf16(std::to_string(d * 100 + e * 10 + k)) + u".bin";
        Add(Utf8ToUtf16(folder) + u"/" + name,
            Bytes(testing::RandomBytes(static_cast<std::size_t>(d * 311 + k), 7 + d + e + k)));
        if (!unread) names.push_back(name);
      }
    }
  }
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return std::stoi(Utf16ToUtf8(a).substr(1)) < std::stoi(Utf16ToUtf8(b).substr(1));
  });
  Add(u"tree/d01/cache/cached.bin", "left out with its folder");
  Add(u"tree/d07/e1/skip.tmp", "left out by its name");
  const std::filesystem::path tree = folder_.Root() / "tree";
  std::filesystem::create_directory_symlink(tree / "d06", tree / "d04" / "link");
  for (const auto& path : locked)
    ::chmod((folder_.Root() / std::filesystem::path(path)).c_str(), 0);

  std::vector<testing::ProgramResult> results;
  for (const char16_t* jobs : {u"1", u"2", u"5"}) {
    results.push_back(
        Run({u"-j", jobs, u"--exclude", u"cache/", u"--exclude", u"*.tmp", u"-r", In(u"tree")}));
  }
  for (const auto& path : locked) {
    ::chmod((folder_.Root() / std::filesystem::path(path)).c_str(), 0700);
  }
  std::string told;
  for (const auto& path : locked)
    told += "sumvane-cli: could not read the folder: " + Utf8(In(path)) + "\n";
  for (const auto& result : results) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, Blocks(names));
    EXPECT_EQ(result.err, results.front().err);
  }
  // Each once, in the order of one thread's walk (which the folders' listings decide).
  for (const auto& path : locked) {
    const std::string line = "could not read the folder: " + Utf8(In(path)) + "\n";
    const std::string& err = results.front().err;
    EXPECT_EQ(err.find(line), err.rfind(line)) << err;
    EXPECT_NE(err.find(line), std::string::npos) << err;
  }
  EXPECT_EQ(results.front().err.size(), told.size()) << results.front().err;
}

}  // namespace
}  // namespace sumvane
