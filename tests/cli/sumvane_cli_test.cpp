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
    std::vector<Path> passedOver;    // that name nothing, in the list's order
    std::vector<Path> folders = {};  // named without -r, after those
    std::string_view lineEnd = NativeLineEnd;
  } cases[] = {
      {{In(u"c.txt"), In(u"b.txt"), In(u"A.txt")}, {u"A.txt", u"b.txt", u"c.txt"}, {}},
      {{In(u"A.txt"), In(u"sub"), In(u"nothing.txt")},
       {u"A.txt"},
       {In(u"nothing.txt")},
       {In(u"sub")}},
      // Relative paths are made full from the current folder, so repeats are seen as such.
      {{u"sub/deep.bin", u"./A.txt", u"A.txt", In(u"A.txt"), u"nothing.txt"},
       {u"A.txt", u"deep.bin"},
       {In(u"nothing.txt")}},
      {{folder_.Root().generic_u16string() + u"/sub/deep.bin"}, {u"deep.bin"}, {}},
      {{In(u"Ünïcödé 日本.txt"), In(u"A.txt")}, {u"A.txt", u"Ünïcödé 日本.txt"}, {}},
      {{u"--", u"-dash.txt", u"--crlf"}, {u"-dash.txt"}, {In(u"--crlf")}},
      {{u"--crlf", In(u"A.txt")}, {u"A.txt"}, {}, {}, "\r\n"},
      {{In(u"nothing.txt")}, {}, {In(u"nothing.txt")}},
      {{In(u"sub"), In(u"sub/deep.bin")}, {u"deep.bin"}, {}, {In(u"sub")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.arguments.front()));
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, c.passedOver.empty() && c.folders.empty() ? 0 : 1);
    EXPECT_EQ(result.out, Blocks(c.blocks, c.lineEnd));
    EXPECT_EQ(result.err, PassedOver(c.passedOver) + PassedOver(c.folders, AFolder));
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
      {{u"--jobs=two", In(u"A.txt")}, "--jobs takes a number of jobs from 1 to 256, not \"two\""},
      {{u"--jobs", u"-1", In(u"A.txt")}, "--jobs takes a number of jobs from 1 to 256, not \"-1\""},
      {{u"--jobs", u"--", In(u"A.txt")}, "--jobs needs the number of jobs, not the option --"},
      // 2^32 + 1, which an unsigned count of more digits would wrap to one job.
      {{u"-j", u"4294967297", In(u"A.txt")},
       "-j takes a number of jobs from 1 to 256, not \"4294967297\""},
      {{u"-j0001", In(u"A.txt")}, "-j takes a number of jobs from 1 to 256, not \"0001\""},
      // An empty value after "=" is refused, never taken from the next argument: that one was
      // meant as a path, and as -o's file it would be overwritten.
      {{u"--output=", u"notes.txt", In(u"A.txt")}, "--output needs a file name"},
      {{u"--files-from=", u"list.txt"}, "--files-from needs a file name"},
      {{u"--jobs=", u"2", In(u"A.txt")}, "--jobs needs the number of jobs"},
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

// A value left out makes the next option the value: "-o -r dist" would write the blocks over
// a file named "-r". Each option given where a value belongs is refused, and nothing is read
// or written; a file of such a name is still reachable, joined or as a path.
TEST_F(SumvaneCli, AnOptionWhereAValueBelongsIsAWrongArgumentAndAFileOfItsNameIsStillReachable) {
  const auto entriesBefore = FolderEntries();
  const struct {
    std::vector<Path> arguments;
    std::string_view what;
  } refused[] = {
      {{u"-o", u"-r", In(u"sub")}, "-o needs a file name, not the option -r"},
      {{u"-o", u"--crlf", In(u"A.txt")}, "-o needs a file name, not the option --crlf"},
      {{u"--output", u"--recursive", In(u"A.txt")},
       "--output needs a file name, not the option --recursive"},
      {{u"--files-from", u"--help"}, "--files-from needs a file name, not the option --help"},
      {{u"--update", u"--local-version", u"2.0", u"-r", In(u"sub")},
       "--update needs a file name, not the option --local-version"},
      {{u"--check", u"-j", u"2", In(u"A.txt")}, "--check needs a file name, not the option -j"},
      {{u"-j", u"--version", In(u"A.txt")},
       "-j needs the number of jobs, not the option --version"},
      {{u"--local-version", u"--exclude", In(u"A.txt")},
       "--local-version needs the version text, not the option --exclude"},
      {{u"--exclude", u"-o", u"x.txt", In(u"A.txt")},
       "--exclude needs a name pattern, not the option -o"},
      {{u"-o", u"-h", In(u"A.txt")}, "-o needs a file name, not the option -h"},
      {{u"-o", u"--", In(u"A.txt")}, "-o needs a file name, not the option --"},
  };
  for (const auto& c : refused) {
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "sumvane-cli: " + std::string(c.what) +
                              "\nTry 'sumvane-cli --help' for more information.\n");
  }
  EXPECT_EQ(FolderEntries(), entriesBefore) << "a refused run wrote a file";

  for (const std::vector<Path>& reached : {std::vector<Path>{u"--output=--crlf", In(u"A.txt")},
                                           std::vector<Path>{u"-o", u"./-r", In(u"A.txt")}}) {
    SCOPED_TRACE(Utf8(reached[0]) + " " + Utf8(reached[1]));
    const auto result = Run(reached);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "--crlf"), Blocks({u"A.txt"}));
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "-r"), Blocks({u"A.txt"}));
}

// Each reason a path gives no block is told in words that say what to do, and fails the run.
TEST_F(SumvaneCli, EachPathPassedOverAndAnOutputFolderThatIsNotThereSayWhy) {
  const auto entriesBefore = FolderEntries();
  const struct {
    std::vector<Path> arguments;
    std::string err;
  } cases[] = {
      {{In(u"nothing.txt"), In(u"A.txt")},
       "sumvane-cli: passed over, no such file: " + Utf8(In(u"nothing.txt")) + "\n"},
      {{In(u"sub"), In(u"A.txt")},
       "sumvane-cli: passed over, a folder (use -r for the files under it): " + Utf8(In(u"sub")) +
           "\n"},
      // An unset variable of a script: made full, it would name the current folder.
      {{u"", In(u"A.txt")}, "sumvane-cli: passed over, an empty name: \"\"\n"},
      {{u"-r", u"", In(u"A.txt")}, "sumvane-cli: passed over, an empty name: \"\"\n"},
      {{u"-o", In(u"nodir/sums.txt"), In(u"A.txt")},
       "sumvane-cli: no such folder for the output file: " + Utf8(In(u"nodir")) + "\n"},
      {{u"-o", In(u"nodir/deeper/sums.txt"), In(u"A.txt")},
       "sumvane-cli: no such folder for the output file: " +
           Utf8(In(u"nodir") + FileNameSeparators.front() + u"deeper") + "\n"},
  };
  for (const auto& c : cases) {
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, 1) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, c.arguments[0] == u"-o" ? "" : Blocks({u"A.txt"})) << c.err;
  }
  EXPECT_EQ(FolderEntries(), entriesBefore) << "a failed run wrote a file";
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

// DEL and the C1 controls would end or garble the checksum line in a reader that treats them as
// controls, as C0 would: refused before anything is read or written. Their neighbours are text.
TEST_F(SumvaneCli, TheLocalVersionRefusesDelAndEveryC1ControlAndWritesNothing) {
  const struct {
    char16_t character;
    bool refused;
    std::string_view spelt;  // in the block, when taken
  } cases[] = {
      {0x7E, false, "~"}, {0x7F, true, ""}, {0x80, true, ""},          {0x85, true, ""},
      {0x9B, true, ""},   {0x9F, true, ""}, {0xA0, false, "\xC2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    const Path version = u"1" + std::u16string(1, c.character);
    const auto result = Run({u"-o", In(u"out.txt"), u"--local-version", version, In(u"A.txt")});
    const bool written = std::filesystem::exists(std::filesystem::path(In(u"out.txt")));
    if (c.refused) {
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.err,
                "sumvane-cli: --local-version takes text of one line, without control "
                "characters\nTry 'sumvane-cli --help' for more information.\n");
      EXPECT_FALSE(written);
    } else {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(testing::ReadWholeFile(std::filesystem::path(In(u"out.txt"))),
                Blocks({u"A.txt"}, NativeLineEnd, "=1" + std::string(c.spelt)));
      std::filesystem::remove(std::filesystem::path(In(u"out.txt")));
    }
  }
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
  EXPECT_NE(
      err.find("passed over, a folder (use -r for the files under it): " + Utf8(In(u"sub")) + "\n"),
      std::string::npos)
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
