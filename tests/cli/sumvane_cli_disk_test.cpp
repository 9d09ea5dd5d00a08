// sumvane-cli in process, on fakes of the disk: what the real disk shows only by chance, such
// as an output file that cannot take its old file's place or a list that cannot be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/fake_file_services.h"
#include "cli/in_process_cli.h"
#include "cli/output_text.h"
#include "cli/sumvane_cli.h"
#include "platform/full_path.h"
#include "platform/utf.h"
#include "support/fake_file_system.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::Outcome;

class SumvaneCliOnFakes : public ::testing::Test {
 protected:
  SumvaneCliOnFakes() {
    files_.Add(In(u"a.txt"), "abc");
    files_.Add(In(u"b.txt"), "bee");
    disk_.folders[root_] = {{u"a.txt", FolderEntry::Kind::File},
                            {u"b.txt", FolderEntry::Kind::File},
                            {u"out.txt", FolderEntry::Kind::File},
                            {u"out.txt.new", FolderEntry::Kind::File}};
    disk_.files[In(u"out.txt")] = "the old data";
  }

  // A full path as the system makes it here, so that it stays as it is.
  Path In(std::u16string_view name) const {
    return root_ + FileNameSeparators.front() + Path(name);
  }

  Outcome Run(std::vector<Path> arguments) {
    return testing::RunInProcess(std::move(arguments), disk_, files_);
  }

  static std::string Block(std::string_view name, std::string_view content) {
    const std::string end(NativeLineEnd);
    return "[" + std::string(name) + "]" + end + std::to_string(testing::ZlibCrc32(content)) +
           "={LOCALVERSION?}" + end + end;
  }

  const Path root_ = FullPathMaker().FullPathOf(u"fake-root");
  testing::FakeFileServices disk_;
  testing::FakeFileSystem files_;
};

// The blocks replace the old file only when the run succeeds and the replacement takes its
// place; the output file and the file beside it are never read, even where -r walks them.
TEST_F(SumvaneCliOnFakes, TheOutputFileIsReplacedOnlyByACompleteRun) {
  const std::string blocks = Block("a.txt", "abc") + Block("b.txt", "bee");
  const std::string cannotWrite =
      "sumvane-cli: could not write the output file: " + OutputText(In(u"out.txt")) + "\n";
  const struct {
    const char* what;
    std::vector<Path> arguments;
    bool opens = true;
    bool commits = true;
    int status;
    std::string err;
    std::string data;
  } cases[] = {
      {"a complete run", {u"-r", u"-o", In(u"out.txt"), root_}, true, true, 0, "", blocks},
      {"a path that named nothing",
       {u"-o", In(u"out.txt"), In(u"a.txt"), In(u"gone.txt")},
       true,
       true,
       1,
       "sumvane-cli: passed over, no such file: " + OutputText(In(u"gone.txt")) + "\n",
       "the old data"},
      {"a replacement that cannot take the old file's place",
       {u"-o", In(u"out.txt"), In(u"a.txt"), In(u"b.txt")},
       true,
       false,
       1,
       cannotWrite,
       "the old data"},
      {"no file beside the output",
       {u"-o", In(u"out.txt"), In(u"a.txt")},
       false,
       true,
       1,
       cannotWrite,
       "the old data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disk_.files[In(u"out.txt")] = "the old data";
    disk_.replacementsOpen = c.opens;
    disk_.replacementsCommit = c.commits;
    const int opened = files_.openCount;
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(disk_.files[In(u"out.txt")], c.data);
    EXPECT_EQ(disk_.openReplacements, 0);
    if (!c.opens) {
      EXPECT_EQ(files_.openCount, opened) << "a file was read for nothing";
    }
  }
}

// A list that cannot be read, or is not there, is a wrong argument: nothing is read or written.
TEST_F(SumvaneCliOnFakes, TheListOfPathsIsReadWholeFromAFileOrStandardInput) {
  disk_.files[In(u"list.txt")] = Utf16ToUtf8(In(u"b.txt")) + "\r\n";
  disk_.unreadableFiles = {In(u"locked.txt")};
  disk_.standardInput = Utf16ToUtf8(In(u"a.txt"));
  const auto cannotRead = [](const std::string& shown) {
    return "sumvane-cli: could not read the list of paths " + shown +
           "\nTry 'sumvane-cli --help' for more information.\n";
  };
  const struct {
    std::vector<Path> arguments;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{u"--files-from", In(u"list.txt")}, 0, Block("b.txt", "bee"), ""},
      {{u"--files-from", u"-", In(u"b.txt")}, 0, Block("a.txt", "abc") + Block("b.txt", "bee"), ""},
      {{u"--files-from", In(u"locked.txt"), In(u"a.txt")},
       2,
       "",
       cannotRead(OutputText(In(u"locked.txt")))},
      {{u"--files-from", In(u"gone.txt"), In(u"a.txt")},
       2,
       "",
       cannotRead(OutputText(In(u"gone.txt")))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.arguments[1]));
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
  }
  disk_.standardInput.reset();
  EXPECT_EQ(Run({u"--files-from", u"-"}).err, cannotRead("standard input"));
}

}  // namespace
}  // namespace sumvane
