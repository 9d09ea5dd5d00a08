// --check and --update in process, on fakes of the disk: the report, the statuses, and the data
// file left as it was by every failure.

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
#include "support/utf16_file.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::Outcome;

using testing::ZlibCrc32Text;

// A release folder `dist` with an old data file beside it that knows engine.dll at its old
// checksum and readme.txt at its current one, and an old file the release no longer has.
class DataCommand : public ::testing::Test {
 protected:
  DataCommand() {
    AddFile(u"engine.dll", "engine 2");
    AddFile(u"readme.txt", "read me");
    AddFile(u"new.dll", "new");
    disk_.files[Data()] = "; the updater's data\n[engine.dll]\n" + ZlibCrc32Text("engine 1") +
                          "=1.0\n\n[readme.txt]\n" + ZlibCrc32Text("read me") +
                          "=1.0\n\n[old.dll]\n7=0.9\n";
  }

  void AddFile(std::u16string_view name, std::string content) {
    files_.Add(InDist(name), std::move(content));
    disk_.folders[Dist()].push_back({Path(name), FolderEntry::Kind::File});
  }

  Path Dist() const { return root_ + FileNameSeparators.front() + u"dist"; }
  Path InDist(std::u16string_view name) const {
    return Dist() + FileNameSeparators.front() + Path(name);
  }
  Path Data() const { return root_ + FileNameSeparators.front() + u"data.txt"; }
  std::string Shown(std::u16string_view name) const { return OutputText(InDist(name)); }

  Outcome Run(std::vector<Path> arguments) {
    return testing::RunInProcess(std::move(arguments), disk_, files_);
  }

  // Report lines as they are printed, each ended as the platform ends lines.
  static std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append(NativeLineEnd);
    return text;
  }

  const Path root_ = FullPathMaker().FullPathOf(u"fake-root");
  testing::FakeFileServices disk_;
  testing::FakeFileSystem files_;
};

TEST_F(DataCommand, CheckNamesWhatChangedWhatIsNewAndWhatTheRunLacks) {
  const std::string before = disk_.files[Data()];
  const Outcome outcome = Run({u"--check", Data(), u"-r", Dist()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            Lines({"changed: " + Shown(u"engine.dll"), "new: " + Shown(u"new.dll"),
                   "not in this run: old.dll", "1 same, 1 changed, 1 new, 1 not in this run"}));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(disk_.files[Data()], before);
}

TEST_F(DataCommand, UpdateAddsOnlyWhatTheDataLacksAndThenTheCheckPasses) {
  const std::string before = disk_.files[Data()];
  const Outcome outcome = Run({u"--update", Data(), u"-r", Dist()});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            Lines({"changed: " + Shown(u"engine.dll"), "new: " + Shown(u"new.dll"),
                   "not in this run: old.dll", "1 same, 1 changed, 1 new, 1 not in this run"}));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(disk_.files[Data()],
            "; the updater's data\n[engine.dll]\n" + ZlibCrc32Text("engine 1") + "=1.0\n" +
                ZlibCrc32Text("engine 2") + "={LOCALVERSION?}\n\n[readme.txt]\n" +
                ZlibCrc32Text("read me") + "=1.0\n\n[old.dll]\n7=0.9\n[new.dll]\n" +
                ZlibCrc32Text("new") + "={LOCALVERSION?}\n\n");
  EXPECT_EQ(disk_.openReplacements, 0);

  const Outcome check = Run({u"--check", Data(), u"-r", Dist()});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out,
            Lines({"not in this run: old.dll", "3 same, 0 changed, 0 new, 1 not in this run"}));

  // Up to date: the file is not even replaced, so a replacement that cannot be made is no fault.
  disk_.replacementsOpen = false;
  EXPECT_EQ(Run({u"--update", Data(), u"-r", Dist()}).status, 0);
}

// A release's version goes into every line the update adds, spelt in the data's own encoding;
// the lines already there stay as they were, filled in or not.
TEST_F(DataCommand, UpdateWritesTheReleasesVersionIntoTheLinesItAddsOnly) {
  const std::u16string text = u"; data\r\n[engine.dll]\r\n" +
                              Utf8ToUtf16(ZlibCrc32Text("engine 1")) +
                              u"={LOCALVERSION?}\r\n\r\n[readme.txt]\r\n" +
                              Utf8ToUtf16(ZlibCrc32Text("read me")) + u"=1.0\r\n";
  const std::u16string added = u"[engine.dll]\r\n" + Utf8ToUtf16(ZlibCrc32Text("engine 1")) +
                               u"={LOCALVERSION?}\r\n" + Utf8ToUtf16(ZlibCrc32Text("engine 2")) +
                               u"=2.4.0-Ω\r\n\r\n[readme.txt]\r\n" +
                               Utf8ToUtf16(ZlibCrc32Text("read me")) + u"=1.0\r\n[new.dll]\r\n" +
                               Utf8ToUtf16(ZlibCrc32Text("new")) + u"=2.4.0-Ω\r\n\r\n";
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"UTF-8", Utf16ToUtf8(text), Utf16ToUtf8(u"; data\r\n" + added)},
      {"UTF-16 with its mark", testing::Utf16File(text), testing::Utf16File(u"; data\r\n" + added)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disk_.files[Data()] = c.before;
    const Outcome outcome =
        Run({u"--update", Data(), u"--local-version", u"2.4.0-Ω", u"-r", Dist()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(disk_.files[Data()], c.after);
    // Filled in or not, a line already there is never touched again.
    EXPECT_EQ(Run({u"--update", Data(), u"--local-version=2.5", u"-r", Dist()}).status, 0);
    EXPECT_EQ(disk_.files[Data()], c.after);
  }
}

// Left-out files are not in the run, wherever they came from: a name of the data that only they
// have is "not in this run", and the status stays 0.
TEST_F(DataCommand, ExcludedFilesAreNotInTheRun) {
  AddFile(u"engine.pdb", "symbols");
  disk_.folders[Dist()].push_back({u"logs", FolderEntry::Kind::Folder});
  disk_.folders[InDist(u"logs")] = {{u"setup.log", FolderEntry::Kind::File}};
  files_.Add(InDist(u"logs") + FileNameSeparators.front() + u"setup.log", "log");
  disk_.files[Data()] += "[engine.pdb]\n1=0.9\n";
  const Outcome outcome =
      Run({u"--update", Data(), u"--exclude", u"*.pdb", u"--exclude",
           Path(u"logs") + FileNameSeparators.front(), u"-r", Dist(), InDist(u"engine.pdb")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, Lines({"changed: " + Shown(u"engine.dll"), "new: " + Shown(u"new.dll"),
                                "not in this run: old.dll", "not in this run: engine.pdb",
                                "1 same, 1 changed, 1 new, 2 not in this run"}));
  EXPECT_EQ(disk_.files[Data()].find("setup.log"), std::string::npos);
}

TEST_F(DataCommand, TheFirstUpdateMakesTheDataAndACheckNeedsItToExist) {
  disk_.files.erase(Data());
  const Outcome check = Run({u"--check", Data(), Dist()});
  EXPECT_EQ(check.status, 2);
  EXPECT_EQ(check.err, "sumvane-cli: no data file: " + OutputText(Data()) +
                           "\nTry 'sumvane-cli --help' for more information.\n");
  EXPECT_EQ(check.out, "");

  const Outcome update = Run({u"--update", Data(), u"--crlf", u"-r", Dist()});
  EXPECT_EQ(update.status, 0);
  EXPECT_EQ(disk_.files[Data()], "[engine.dll]\r\n" + ZlibCrc32Text("engine 2") +
                                     "={LOCALVERSION?}\r\n\r\n[new.dll]\r\n" +
                                     ZlibCrc32Text("new") +
                                     "={LOCALVERSION?}\r\n\r\n[readme.txt]\r\n" +
                                     ZlibCrc32Text("read me") + "={LOCALVERSION?}\r\n\r\n");

  // A run of no file still makes the data, empty, for the next release to fill.
  disk_.files.erase(Data());
  disk_.folders[root_ + FileNameSeparators.front() + u"empty"] = {};
  EXPECT_EQ(Run({u"--update", Data(), u"-r", root_ + FileNameSeparators.front() + u"empty"}).status,
            0);
  EXPECT_EQ(disk_.files[Data()], "");
}

// A run that did not see every file, or cannot key every file by its name, would make data that
// misjudges an installed version: the data file stays as it was, and the status says so.
TEST_F(DataCommand, EveryFailureLeavesTheDataFileAsItWas) {
  const std::string before = disk_.files[Data()];
  files_.Add(InDist(u"sub") + FileNameSeparators.front() + u"README.TXT", "another");
  files_.Add(InDist(u"locked.dll"), "x").opens = false;
  files_.Add(InDist(u"two\nlines.dll"), "y");
  files_.Add(InDist(u"lone\xD800.dll"), "z");
  disk_.folders[Dist()].push_back({u"locked", FolderEntry::Kind::Folder});
  disk_.unreadableFolders = {InDist(u"locked")};
  disk_.matchesPatterns = true;
  const std::string left =
      "sumvane-cli: the data file is left as it was: " + OutputText(Data()) + "\n";
  const struct {
    const char* what;
    std::vector<Path> arguments;
    bool commits = true;
    int status;
    std::string errStart;
  } cases[] = {
      {"a path that names nothing",
       {u"--update", Data(), InDist(u"engine.dll"), InDist(u"gone.dll")},
       true,
       1,
       "sumvane-cli: passed over, no such file: " + Shown(u"gone.dll") + "\n" + left},
      {"a file that cannot be read",
       {u"--update", Data(), InDist(u"engine.dll"), InDist(u"locked.dll")},
       true,
       1,
       "sumvane-cli: could not read, shown as 0: " + Shown(u"locked.dll") + "\n" + left},
      {"two files of one name",
       {u"--update", Data(), InDist(u"engine.dll"), InDist(u"readme.txt"),
        InDist(u"sub") + FileNameSeparators.front() + u"README.TXT"},
       true,
       1,
       "sumvane-cli: two files of one name, which the updater cannot tell apart: " +
           Shown(u"readme.txt") + " and " +
           OutputText(InDist(u"sub") + FileNameSeparators.front() + u"README.TXT") + "\n" + left},
      {"a name with a line break, which no block can hold",
       {u"--update", Data(), InDist(u"engine.dll"), InDist(u"two\nlines.dll")},
       true,
       1,
       "sumvane-cli: a name that no block can hold, left out: " + Shown(u"two\nlines.dll") + "\n" +
           left},
      // A Windows name may hold half a surrogate pair, which UTF-8 data cannot spell.
      {"a name that the data's encoding cannot hold",
       {u"--update", Data(), InDist(u"engine.dll"), InDist(u"lone\xD800.dll")},
       true,
       1,
       "sumvane-cli: a name the data file cannot hold: " + Shown(u"lone\xD800.dll") + "\n" + left},
      {"a folder of the walk that cannot be read",
       {u"--update", Data(), u"-r", Dist()},
       true,
       1,
       "sumvane-cli: could not read the folder: " + Shown(u"locked") + "\n" + left},
      {"a pattern that matches nothing",
       {u"--update", Data(), InDist(u"engine.dll"), InDist(u"*.none")},
       true,
       1,
       "sumvane-cli: no file matches: " + Shown(u"*.none") + "\n" + left},
      {"a data file that cannot be replaced",
       {u"--update", Data(), InDist(u"engine.dll")},
       false,
       1,
       "sumvane-cli: could not write the data file: " + OutputText(Data()) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disk_.replacementsCommit = c.commits;
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.errStart);
    EXPECT_EQ(disk_.files[Data()], before);
    EXPECT_EQ(disk_.openReplacements, 0);
  }
}

// A file that could not be read has no checksum to compare: it is named as unreadable, and its
// 0 makes it neither changed (a name the data knows) nor new (one it does not). It was in the
// run all the same, so its name is not among those the run lacks. A path that named no file has
// no part in the report at all.
TEST_F(DataCommand, CheckNamesAnUnreadableFileAsSuchAndCountsItNowhere) {
  files_.Add(InDist(u"locked.dll"), "x").opens = false;
  files_.Add(InDist(u"engine.dll"), "engine 1").opens = false;
  const Outcome outcome = Run({u"--check", Data(), InDist(u"engine.dll"), InDist(u"locked.dll"),
                               InDist(u"readme.txt"), InDist(u"gone.dll")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            Lines({"not in this run: old.dll", "1 same, 0 changed, 0 new, 1 not in this run"}));
  EXPECT_EQ(outcome.err, "sumvane-cli: passed over, no such file: " + Shown(u"gone.dll") +
                             "\nsumvane-cli: could not read, shown as 0: " + Shown(u"engine.dll") +
                             "\nsumvane-cli: could not read, shown as 0: " + Shown(u"locked.dll") +
                             "\n");
}

// A reader that ends lines at CR, at LF or at both would cut a block whose name holds any of
// them: such a name gets no block in a plain run or in the data, and is named.
TEST_F(DataCommand, ANameHoldingAnyLineEndGetsNoBlock) {
  const std::string before = disk_.files[Data()];
  for (const std::u16string_view end : {u"\n", u"\r", u"\r\n"}) {
    const Path name = InDist(u"two" + std::u16string(end) + u"lines.dll");
    files_.Add(name, "y");
    const std::string named =
        "sumvane-cli: a name that no block can hold, left out: " + OutputText(name) + "\n";
    const Outcome plain = Run({InDist(u"new.dll"), name});
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, "[new.dll]" + std::string(NativeLineEnd) + ZlibCrc32Text("new") +
                             "={LOCALVERSION?}" + std::string(NativeLineEnd) +
                             std::string(NativeLineEnd));
    EXPECT_EQ(plain.err, named);
    const Outcome update = Run({u"--update", Data(), InDist(u"new.dll"), name});
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.err,
              named + "sumvane-cli: the data file is left as it was: " + OutputText(Data()) + "\n");
    EXPECT_EQ(disk_.files[Data()], before);
  }
}

// Refused before the run: nothing is read, and the status is that of a failed update.
TEST_F(DataCommand, ADataFileThatMayNotBeUpdatedIsRefusedBeforeAnythingIsRead) {
  const std::string before = disk_.files[Data()];
  const int opened = files_.openCount;
  const struct {
    ReplaceOutcome why;
    std::string message;
  } cases[] = {
      {ReplaceOutcome::LinkLoop,
       "the data file is a loop of symbolic links, and nothing is written"},
      {ReplaceOutcome::ReadOnly, "the data file is read-only, and is left as it was"},
      {ReplaceOutcome::Busy,
       "another update held the data file for too long, and it is left as it was"},
  };
  for (const auto& c : cases) {
    disk_.refused = {{Data(), c.why}};
    const Outcome outcome = Run({u"--update", Data(), u"-r", Dist()});
    EXPECT_EQ(outcome.status, 1) << c.message;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "sumvane-cli: " + c.message + ": " + OutputText(Data()) + "\n");
    EXPECT_EQ(disk_.files[Data()], before);
  }
  EXPECT_EQ(files_.openCount, opened) << "a file was read for nothing";
}

TEST_F(DataCommand, ADataFileThatCannotBeReadOrWrongOptionsReadNothing) {
  disk_.unreadableFiles = {Data()};
  const int opened = files_.openCount;
  const struct {
    std::vector<Path> arguments;
    std::string error;
  } cases[] = {
      {{u"--check", Data(), Dist()}, "could not read the data file: " + OutputText(Data())},
      {{u"--update=" + Data(), Dist()}, "could not read the data file: " + OutputText(Data())},
      {{u"--check", Data(), u"--update", Data(), Dist()},
       "--check and --update may not be given together"},
      {{u"--check", Data(), u"-o", u"out.txt", Dist()},
       "-o may not be given with --check, which prints no blocks"},
      {{u"--update", u"-", Dist()}, "--update needs a file name"},
      {{Dist(), u"--check"}, "--check needs a file name"},
      {{u"--update", u"a", u"--update", u"b", Dist()}, "--update may be given once only"},
      {{u"--check", Data(), u"--local-version", u"2.0", Dist()},
       "--local-version may not be given with --check, which writes nothing"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.error;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "sumvane-cli: " + c.error + "\nTry 'sumvane-cli --help' for more information.\n");
  }
  EXPECT_EQ(files_.openCount, opened) << "a file was read for nothing";
}

// The data file lies beside the release or in it; a walk of its folder never takes it for a
// file of the release, which would make every update change it again.
TEST_F(DataCommand, TheDataFileIsNoFileOfTheRun) {
  disk_.folders[Dist()].push_back({u"data.txt", FolderEntry::Kind::File});
  const Path data = InDist(u"data.txt");
  files_.Add(data, "some data");
  disk_.files[data] = "";
  EXPECT_EQ(Run({u"--update", data, u"-r", Dist()}).status, 0);
  const std::string updated = disk_.files[data];
  EXPECT_EQ(updated.find("[data.txt]"), std::string::npos) << updated;
  const Outcome check = Run({u"--check", data, u"-r", Dist()});
  EXPECT_EQ(check.status, 0) << check.out;
}

// The blocks are what was asked for, so the status stays; but the data made of them would be
// ambiguous, and the user is told.
TEST_F(DataCommand, APlainRunNamesFilesThatShareANameWithoutFailing) {
  files_.Add(InDist(u"sub") + FileNameSeparators.front() + u"Engine.DLL", "other");
  const Path other = InDist(u"sub") + FileNameSeparators.front() + u"Engine.DLL";
  const Outcome outcome = Run({other, InDist(u"engine.dll"), InDist(u"new.dll")});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "sumvane-cli: two files of one name, which the updater cannot tell apart: " +
                Shown(u"engine.dll") + " and " + OutputText(other) + "\n");
}

}  // namespace
}  // namespace sumvane
