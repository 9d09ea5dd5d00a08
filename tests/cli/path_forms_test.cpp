// The forms that name files besides a plain path: patterns (Windows), -r, --files-from and -o,
// each run as a user types it, through cmd on Windows and sh elsewhere. Every form must print
// the very blocks that the same files named one by one get.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/path_forms_fixture.h"
#include "cli/run_program.h"
#include "platform/utf.h"
#include "support/temp_folder.h"

namespace sumvane {

PathForms::PathForms() {
  for (const char16_t* name : {u"pat/abc.txt", u"pat/abcd.txt", u"pat/B.TXT", u"pat/hidden.txt",
                               u"pat/aXc.dat", u"pat/notes.md", u"pat/folder.txt/inner.txt",
                               u"tree/one.bin", u"tree/deep/two.bin", u"tree/deep/deeper/three.bin",
                               u"out/kept.txt", u"dots/.htaccess", u"dots/.hidden/inner.bin"}) {
    Add(name, Utf8(name));
  }
  for (const char16_t* folder : {u"dist1/", u"dist2/", u"dist3/"}) {
    Add(Path(folder) + u"a.bin", "a");
    Add(Path(folder) + u"sub/b.bin", "b");
  }
  folder_.Write(u"out/data.txt", "the old data");
  folder_.Write(u"dist1/all.txt", "the old data");
  folder_.Write(u"old.txt", "the old text");
  std::filesystem::create_directories(folder_.Root() / "tree/empty");
  const std::string list =
      "\xEF\xBB\xBFpat/abc.txt\r\n\r\nsub/deep.bin\r\n\n" + Utf8(In(u"b.txt")) + "\n\npat/aXc.dat";
  folder_.Write(u"list.txt", list);
  folder_.Write(u"bad.txt", "pat/abc.txt\n\nbad\xFF.txt\n");
  AddFaceFiles();
}

std::string PathForms::Native(std::string path) {
  std::replace(path.begin(), path.end(), '/', ThisShell.separator);
  return path;
}

std::vector<testing::ProgramResult> PathForms::RunAll(const std::vector<Case>& cases) {
  const auto program =
      std::filesystem::weakly_canonical(testing::BesideThisProgram(SUMVANE_CLI_FROM_TESTS));
  const std::string end(ThisShell.lineEnd);
  const std::string quotedProgram = std::string(1, '"').append(Utf8(program.u16string())) + '"';
  const std::string status = std::string(ThisShell.echoStatus) + " >\"";
  std::string script(ThisShell.prologue);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string command = Native(cases[i].command);
    if (cases[i].asTyped || cases[i].command.find("/?") != std::string::npos) {
      command = cases[i].command;
    }
    command.replace(command.find("{cli}"), 5, quotedProgram);
    const std::string result = Utf8(results_.PathOf(Utf8ToUtf16(std::to_string(i))));
    script += command + " >\"" + result + ".out\" 2>\"" + result + ".err\"" + end;
    script += status + result + ".status\"" + end;
  }
  const auto scriptFile = results_.Write(Utf8ToUtf16(ThisShell.scriptName), script);
  testing::RunShellScript(scriptFile, folder_.Root());
  std::vector<testing::ProgramResult> results;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto result = results_.Root() / std::to_string(i);
    const std::string code = testing::ReadWholeFile(result.string() + ".status");
    results.push_back({code.empty() ? -1 : std::stoi(code),
                       testing::ReadWholeFile(result.string() + ".out"),
                       testing::ReadWholeFile(result.string() + ".err")});
  }
  return results;
}

namespace {

TEST_F(PathForms, EachFormGivesTheBlocksOfItsFilesWithTheStatusAndMessagesInFull) {
  // The tree's files in the order of their full paths: links to files, where the platform
  // makes them, sit in tree/ between deep/ and one.bin.
  std::vector<std::u16string> treeFiles = {u"three.bin", u"two.bin"};
  std::string treeNamed = "{cli} tree/one.bin tree/deep/deeper/three.bin tree/deep/two.bin";
  for (const std::u16string& link : treeFileLinks_) {
    treeFiles.push_back(link);
    treeNamed += " tree/" + Utf8(link);
  }
  treeFiles.push_back(u"one.bin");
  std::vector<Case> cases = {
      // -r: every file at any depth, sorted, each once; an empty folder adds nothing, and a
      // link back up the tree is not followed. The same files named one by one: the same bytes.
      {"{cli} -r tree tree/one.bin", 0, Blocks(treeFiles), ""},
      {treeNamed, 0, Blocks(treeFiles), ""},
      // Names that begin with a dot are files and folders like any other.
      {"{cli} -r dots", 0, Blocks({u"inner.bin", u".htaccess"}), ""},
      // A folder given with a separator at its end, or as its "." : each file once, and the
      // output file, old or new, never among them.
      {"{cli} -r -o dist1/all.txt dist1/ dist1/a.bin", 0, "", ""},
      {"{cli} -r -o dist2/all.txt dist2/. dist2/a.bin", 0, "", ""},
      {"{cli} -r dist3/ dist3/sub/b.bin", 0, Blocks({u"a.bin", u"b.bin"}), ""},
      {"{cli} -r tree/empty", 0, "", ""},
      {"{cli} tree", 1, "", PassedOver({Utf8ToUtf16(Full(u"tree"))}, AFolder)},
      // --files-from: a byte-order mark, CR LF and LF, empty lines, a full path, no end on the
      // last line; with a path of the command line, from a file and from standard input.
      {"{cli} --files-from list.txt A.txt", 0,
       Blocks({u"A.txt", u"b.txt", u"abc.txt", u"aXc.dat", u"deep.bin"}), ""},
      {"{cli} --files-from - A.txt < list.txt", 0,
       Blocks({u"A.txt", u"b.txt", u"abc.txt", u"aXc.dat", u"deep.bin"}), ""},
      {std::string(ThisShell.listCommand) + " list.txt | {cli} --files-from -", 0,
       Blocks({u"b.txt", u"abc.txt", u"aXc.dat", u"deep.bin"}), ""},
      {"{cli} --files-from missing.txt A.txt", 2, "",
       WrongArguments("could not read the list of paths missing.txt")},
      // -o: a new file; an old one kept by a failed run, then replaced while -r walks its
      // folder (never checksummed itself); a folder that does not exist.
      {"{cli} -o new.txt A.txt", 0, "", ""},
      {"{cli} -o old.txt A.txt nothing.txt", 1, "",
       PassedOver({Utf8ToUtf16(Full(u"nothing.txt"))})},
      {"{cli} -r -o out/data.txt out A.txt", 0, "", ""},
      {"{cli} -o missing/data.txt A.txt", 1, "",
       Message("no such folder for the output file: ", Full(u"missing"))},
      // Help as users ask for it; "-" alone, which names no file.
      {"{cli} -h", 0, UsageText(), ""},
      {"{cli} -", 2, "",
       WrongArguments(
           "standard input has no file name; to read paths from it, use --files-from -")},
  };
  const std::vector<Case> faceCases = FaceCases();
  cases.insert(cases.end(), faceCases.begin(), faceCases.end());
  const auto results = RunAll(cases);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].command);
    EXPECT_EQ(results[i].status, cases[i].status);
    EXPECT_EQ(results[i].out, cases[i].out);
    EXPECT_EQ(results[i].err, cases[i].err);
  }
  EXPECT_TRUE(loop_) << "no link to make a loop of";

  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "new.txt"), Blocks({u"A.txt"}));
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "old.txt"), "the old text");
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "out/data.txt"),
            Blocks({u"A.txt", u"kept.txt"}));
  // Nothing is left beside the output files, and nothing is made for a missing folder.
  std::vector<std::string> outputs;
  for (const auto& folder : {folder_.Root(), folder_.Root() / "out"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.find("new.txt") == 0 || name.find("old.txt") == 0 || folder != folder_.Root()) {
        outputs.push_back(name);
      }
    }
  }
  std::sort(outputs.begin(), outputs.end());
  EXPECT_EQ(outputs, (std::vector<std::string>{"data.txt", "kept.txt", "new.txt", "old.txt"}));
  EXPECT_FALSE(std::filesystem::exists(folder_.Root() / "missing"));
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "dist1/all.txt"), Blocks({u"a.bin", u"b.bin"}));
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "dist2/all.txt"), Blocks({u"a.bin", u"b.bin"}));
  CheckFaceOutputs();
}

}  // namespace
}  // namespace sumvane
