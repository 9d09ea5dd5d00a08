#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli/run_program.h"
#include "cli/sumvane_cli_fixture.h"
#include "core/report.h"
#include "platform/utf.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

// Every path that was not checksummed makes the status 1: a build script with a mistyped name
// must not go on with a block missing. The others' blocks are printed all the same.
TEST_F(SumvaneCli, PrintsTheBlocksSortedOnceEachAndNamesWhatItPassedOverWithStatusOne) {
  const struct {
    std::vector<Path> arguments;
    std::vector<std::u16string> blocks;
    std::vector<Path> passedOver;  // in the list's order
    std::string_view lineEnd = NativeLineEnd;
  } cases[] = {
      {{In(u"c.txt"), In(u"b.txt"), In(u"A.txt")}, {u"A.txt", u"b.txt", u"c.txt"}, {}},
      {{In(u"A.txt"), In(u"sub"), In(u"nothing.txt")},
       {u"A.txt"},
       {In(u"nothing.txt"), In(u"sub")}},
      // Relative paths are made full from the current folder, so repeats are seen as such.
      {{u"sub/deep.bin", u"./A.txt", u"A.txt", In(u"A.txt"), u"nothing.txt"},
       {u"A.txt", u"deep.bin"},
       {In(u"nothing.txt")}},
      {{folder_.Root().generic_u16string() + u"/sub/deep.bin"}, {u"deep.bin"}, {}},
      {{In(u"Ünïcödé 日本.txt"), In(u"A.txt")}, {u"A.txt", u"Ünïcödé 日本.txt"}, {}},
      {{u"--", u"-dash.txt", u"--crlf"}, {u"-dash.txt"}, {In(u"--crlf")}},
      {{u"--crlf", In(u"A.txt")}, {u"A.txt"}, {}, "\r\n"},
      {{In(u"nothing.txt")}, {}, {In(u"nothing.txt")}},
      {{In(u"sub"), In(u"sub/deep.bin")}, {u"deep.bin"}, {In(u"sub")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.arguments.front()));
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, c.passedOver.empty() ? 0 : 1);
    EXPECT_EQ(result.out, Blocks(c.blocks, c.lineEnd));
    EXPECT_EQ(result.err, PassedOver(c.passedOver));
  }
}

// One line says what was wrong, one where the help is; nothing goes to standard output.
TEST_F(SumvaneCli, AWrongArgumentIsNamedInOneLineWithStatusTwo) {
  const struct {
    std::vector<Path> arguments;
    std::string_view what;
  } cases[] = {
      {{}, "no path given"},
      {{u"--"}, "no path given"},
      {{u"--crlf"}, "no path given"},
      {{u"--bogus", In(u"A.txt")}, "unknown option --bogus"},
      {{In(u"A.txt"), u"-x"}, "unknown option -x"},
      {{In(u"A.txt"), u"-j"}, "-j needs the number of jobs"},
      {{u"-j", u"0", In(u"A.txt")}, "-j takes a number of jobs from 1 to 256, not \"0\""},
      {{u"-j257", In(u"A.txt")}, "-j takes a number of jobs from 1 to 256, not \"257\""},
      {{u"--jobs=two", In(u"A.txt")}, "-j takes a number of jobs from 1 to 256, not \"two\""},
      {{u"--jobs", u"-1", In(u"A.txt")}, "-j takes a number of jobs from 1 to 256, not \"-1\""},
      {{u"--jobs", u"--", In(u"A.txt")}, "-j takes a number of jobs from 1 to 256, not \"--\""},
      // 2^32 + 1, which an unsigned count of more digits would wrap to one job.
      {{u"-j", u"4294967297", In(u"A.txt")},
       "-j takes a number of jobs from 1 to 256, not \"4294967297\""},
      {{u"-j0001", In(u"A.txt")}, "-j takes a number of jobs from 1 to 256, not \"0001\""},
      // An empty value after "=" is refused, never taken from the next argument: that one was
      // meant as a path, and as -o's file it would be overwritten.
      {{u"--output=", u"notes.txt", In(u"A.txt")}, "-o needs a file name"},
      {{u"--files-from=", u"list.txt"}, "--files-from needs a file name"},
      {{u"--jobs=", u"2", In(u"A.txt")}, "-j needs the number of jobs"},
      {{u"--local-version=", u"2.0", In(u"A.txt")}, "--local-version needs the version text"},
      {{u"--local-version", u"", In(u"A.txt")}, "--local-version needs the version text"},
      {{In(u"A.txt"), u"--local-version"}, "--local-version needs the version text"},
      {{u"--local-version", u"1\n2", In(u"A.txt")},
       "--local-version takes text of one line, without control characters"},
      {{u"--local-version=1\r", In(u"A.txt")},
       "--local-version takes text of one line, without control characters"},
      {{u"--local-version", u"1\t2", In(u"A.txt")},
       "--local-version takes text of one line, without control characters"},
      {{u"--local-version", u"1\u2028", In(u"A.txt")},
       "--local-version takes text of one line, without control characters"},
      {{u"--local-version", u"1", u"--local-version", u"2", In(u"A.txt")},
       "--local-version may be given once only"},
      {{u"--exclude=", u"*.pdb", In(u"A.txt")}, "--exclude needs a name pattern"},
      {{u"--exclude", u"/", In(u"A.txt")}, "--exclude needs a name pattern"},
      {{In(u"A.txt"), u"--exclude"}, "--exclude needs a name pattern"},
      {{u"--exclude", u"logs/*.txt", In(u"A.txt")},
       "--exclude takes a pattern of names, not of paths (a separator may only end it)"},
  };
  for (const auto& c : cases) {
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "sumvane-cli: " + std::string(c.what) +
                              "\nTry 'sumvane-cli --help' for more information.\n");
  }
  const auto help = Run({u"--help", In(u"A.txt")});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: sumvane-cli")) << help.out;
  EXPECT_NE(help.out.find("1 when a path\nwas passed over"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  const auto version = Run({u"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("sumvane-cli 1.")) << version.out;
}

// A build script must not go on with an empty or cut data file: output that could not be
// written makes the status 1, though every file was read.
TEST_F(SumvaneCli, OutputThatCouldNotBeWrittenIsNamedWithStatusOne) {
  for (const auto& c : testing::RefusingOutputs()) {
    const auto result = Run({In(u"A.txt"), In(u"b.txt")}, c.output);
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_EQ(result.err, "sumvane-cli: could not write the output\n") << c.what;
  }
}

// Only files with blocks can share a name for the updater: a path passed over has no block.
TEST_F(SumvaneCli, APathPassedOverSharesItsNameWithNoFile) {
  const Path gone = In(u"gone") + FileNameSeparators.front() + u"a.txt";
  const auto result = Run({In(u"A.txt"), gone});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, Blocks({u"A.txt"}));
  EXPECT_EQ(result.err, PassedOver({gone}));
}

TEST_F(SumvaneCli, TheJobsOptionTakesItsNumberInEveryForm) {
  const std::vector<Path> cases[] = {
      {u"-j", u"3"}, {u"-j3"}, {u"--jobs", u"256"}, {u"--jobs=1"}, {u"-j", u"007"}};
  for (std::vector<Path> arguments : cases) {
    SCOPED_TRACE(Utf8(arguments.front()));
    arguments.insert(arguments.begin(), In(u"b.txt"));
    arguments.push_back(In(u"A.txt"));
    const auto result = Run(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, Blocks({u"A.txt", u"b.txt"}));
    EXPECT_EQ(result.err, "");
  }
}

// A plain run writes the release's version in every block, and leaves out what the patterns name
// as the platform matches names: letter case aside on Windows only.
TEST_F(SumvaneCli, TheLocalVersionEndsEveryBlockAndExcludedFilesHaveNone) {
  const auto result = Run({u"--local-version", u"2.4.0-Ω", u"--exclude", u"*.BIN", u"-r",
                           In(u"sub"), In(u"A.txt"), u"--exclude=c.*", In(u"c.txt")});
  EXPECT_EQ(result.status, 0);
#ifdef _WIN32
  const std::vector<std::u16string> blocks = {u"A.txt"};
#else
  const std::vector<std::u16string> blocks = {u"A.txt", u"deep.bin"};
#endif
  EXPECT_EQ(result.out, Blocks(blocks, NativeLineEnd, "=2.4.0-\xCE\xA9"));
  EXPECT_EQ(result.err, "");
}

// Sizes around the read and range sizes, large files read in ranges, an unreadable file and
// paths that are passed over: one, two and seven jobs print the same bytes.
TEST_F(SumvaneCli, EveryNumberOfJobsPrintsTheSameBlocksAndStatus) {
  const std::size_t mib = 1 << 20;
  const std::vector<std::pair<std::u16string, std::size_t>> mixed = {
      {u"m1.bin", 65521},
      {u"m2.bin", 3 * 65521 + 1},
      {u"m3.bin", 8 * mib},                // not cut: no more than one range after the first read
      {u"m4.bin", 8 * mib + 65521 + 1},    // cut: one range and one byte
      {u"m5.bin", 20 * mib + 65521 + 7}};  // three ranges
  std::vector<std::u16string> names = {u"A.txt", u"b.txt", u"c.txt"};
  std::vector<Path> arguments = {In(u"nothing.txt"), In(u"sub")};
  for (const auto& name : names) arguments.push_back(In(name));
  std::uint32_t seed = 30;
  for (const auto& [name, size] : mixed) {
    const Path relative = Path(u"mixed/").append(name);
    Add(relative, Bytes(testing::RandomBytes(size, ++seed)));
    arguments.push_back(In(relative));
    names.push_back(name);
  }
  const testing::UnreadableFile held(folder_);
  ASSERT_TRUE(held.IsHeld());
  const Path& unreadable = held.FullPath();
  arguments.push_back(unreadable);

  std::vector<testing::ProgramResult> results;
  for (const char16_t* jobs : {u"1", u"2", u"7"}) {
    std::vector<Path> withJobs = {u"-j", jobs};
    withJobs.insert(withJobs.end(), arguments.begin(), arguments.end());
    results.push_back(Run(withJobs));
  }
  for (const auto& result : results) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, results.front().out);
    EXPECT_EQ(result.err, results.front().err);
  }
  const std::string& err = results.front().err;
  EXPECT_NE(err.find("could not read, shown as 0: " + Utf8(unreadable) + "\n"), std::string::npos)
      << err;
  EXPECT_NE(err.find("passed over, not a file: " + Utf8(In(u"sub")) + "\n"), std::string::npos)
      << err;
  // The unreadable file's block, wherever the order puts it, and those of the others.
  std::string blocks = results.front().out;
  const std::string lineEnd(NativeLineEnd);
  const std::string zeroBlock = std::string("[") + Utf8(FileNameOf(unreadable)) + "]" + lineEnd +
                                "0={LOCALVERSION?}" + lineEnd + lineEnd;
  const std::size_t at = blocks.find(zeroBlock);
  ASSERT_NE(at, std::string::npos) << blocks.substr(0, 500);
  blocks.erase(at, zeroBlock.size());
  EXPECT_EQ(blocks, Blocks(names));
}

}  // namespace
}  // namespace sumvane
