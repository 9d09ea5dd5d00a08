// The forms that name files besides a plain path: patterns (Windows), -r, --files-from and -o,
// each run as a user types it, through cmd on Windows and sh elsewhere. Every form must print
// the very blocks that the same files named one by one get.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/run_program.h"
#include "cli/sumvane_cli_fixture.h"
#include "platform/utf.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace sumvane {
namespace {

#ifdef _WIN32
constexpr bool OnWindows = true;
constexpr std::string_view ScriptName = "cases.bat";
#else
constexpr bool OnWindows = false;
constexpr std::string_view ScriptName = "cases.sh";
#endif

// A message line of the program, and one of a wrong argument with the pointer to the help. Built
// by appending: GCC 12 warns about a string made from a literal on the left.
std::string Message(std::string_view text, std::string_view path = "") {
  return std::string("sumvane-cli: ").append(text).append(path).append("\n");
}

std::string WrongArguments(std::string_view text) {
  return std::string("sumvane-cli: ")
      .append(text)
      .append("\nTry 'sumvane-cli --help' for more information.\n");
}

struct Case {
  std::string command;  // "{cli}" for the program; "/" in paths stands for the platform's own
  int status;
  std::string out;
  std::string err;
  bool asTyped = false;  // "/" stays "/"
};

class PathForms : public SumvaneCli {
 protected:
  PathForms() {
    for (const char16_t* name :
         {u"pat/abc.txt", u"pat/abcd.txt", u"pat/B.TXT", u"pat/hidden.txt", u"pat/aXc.dat",
          u"pat/notes.md", u"pat/folder.txt/inner.txt", u"tree/one.bin", u"tree/deep/two.bin",
          u"tree/deep/deeper/three.bin", u"out/kept.txt", u"dots/.htaccess",
          u"dots/.hidden/inner.bin"}) {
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
    const std::string list = "\xEF\xBB\xBFpat/abc.txt\r\n\r\nsub/deep.bin\r\n\n" +
                             Utf8(In(u"b.txt")) + "\n\npat/aXc.dat";
    folder_.Write(u"list.txt", list);
    folder_.Write(u"bad.txt", "pat/abc.txt\n\nbad\xFF.txt\n");
#ifdef _WIN32
    SetFileAttributesW((folder_.Root() / "pat" / "hidden.txt").c_str(),
                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // Wine answers CreateSymbolicLinkW with success and makes nothing; it starts a Unix program
    // as such, though, and shows the Unix link that ln makes as a folder with a reparse point.
    // Its handle of a Unix process may be signalled before the program has run, and nothing
    // tells when the link is there: it is looked for until it is, for ten seconds at most.
    const auto loop = folder_.Root() / "tree" / "deep" / "loop";
    CreateSymbolicLinkW(loop.c_str(), (folder_.Root() / "tree").c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY);
    if (GetFileAttributesW(loop.c_str()) == INVALID_FILE_ATTRIBUTES) {
      testing::RunProgram(L"Z:\\usr\\bin\\ln", {u"-s", u"../..", u"loop"}, loop.parent_path());
    }
    DWORD attributes = GetFileAttributesW(loop.c_str());
    for (int wait = 0; wait < 1000 && attributes == INVALID_FILE_ATTRIBUTES; ++wait) {
      Sleep(10);
      attributes = GetFileAttributesW(loop.c_str());
    }
    loop_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
    std::filesystem::create_directory_symlink("../..", folder_.Root() / "tree/deep/loop");
    std::filesystem::create_symlink("../b.txt", folder_.Root() / "tree/link.bin");
    contents_[u"link.bin"] = contents_.at(u"b.txt");
    folder_.Write(u"locked/secret.bin", "secret");
    ::chmod((folder_.Root() / "locked").c_str(), 0);
    loop_ = true;
#endif
  }

  ~PathForms() override {
#ifndef _WIN32
    ::chmod((folder_.Root() / "locked").c_str(), 0700);
#endif
  }

  // The path as this platform writes it: "\" on Windows.
  static std::string Native(std::string path) {
    if (OnWindows) std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  std::string Full(std::u16string_view relative) const {
    return Native(Utf8(In(relative)));
  }

  // Every case in one script, one program start each: a start under Wine costs more than
  // reading all these files.
  std::vector<testing::ProgramResult> RunAll(const std::vector<Case>& cases) {
    const auto program =
        std::filesystem::weakly_canonical(testing::BesideThisProgram(SUMVANE_CLI_FROM_TESTS));
    const std::string end = OnWindows ? "\r\n" : "\n";
    const std::string quotedProgram = std::string(1, '"').append(Utf8(program.u16string())) + '"';
    const std::string status = OnWindows ? "echo %errorlevel% >\"" : "echo $? >\"";
    std::string script = OnWindows ? std::string("@echo off") + end : "";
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
    const auto scriptFile = results_.Write(Utf8ToUtf16(ScriptName), script);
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

  testing::TempFolder results_;
  bool loop_ = false;
};

TEST_F(PathForms, EachFormGivesTheBlocksOfItsFilesWithTheStatusAndMessagesInFull) {
  std::vector<Case> cases = {
      // -r: every file at any depth, sorted, each once; an empty folder adds nothing, and a
      // link back up the tree is not followed. The same files named one by one: the same bytes.
      {"{cli} -r tree tree/one.bin", 0,
       Blocks(OnWindows
                  ? std::vector<std::u16string>{u"three.bin", u"two.bin", u"one.bin"}
                  : std::vector<std::u16string>{u"three.bin", u"two.bin", u"link.bin", u"one.bin"}),
       ""},
      {OnWindows ? "{cli} tree/one.bin tree/deep/deeper/three.bin tree/deep/two.bin"
                 : "{cli} tree/one.bin tree/deep/deeper/three.bin tree/deep/two.bin tree/link.bin",
       0,
       Blocks(OnWindows
                  ? std::vector<std::u16string>{u"three.bin", u"two.bin", u"one.bin"}
                  : std::vector<std::u16string>{u"three.bin", u"two.bin", u"link.bin", u"one.bin"}),
       ""},
      // Names that begin with a dot are files and folders like any other.
      {"{cli} -r dots", 0, Blocks({u"inner.bin", u".htaccess"}), ""},
      // A folder given with a separator at its end, or as its "." : each file once, and the
      // output file, old or new, never among them.
      {"{cli} -r -o dist1/all.txt dist1/ dist1/a.bin", 0, "", ""},
      {"{cli} -r -o dist2/all.txt dist2/. dist2/a.bin", 0, "", ""},
      {"{cli} -r dist3/ dist3/sub/b.bin", 0, Blocks({u"a.bin", u"b.bin"}), ""},
      {"{cli} -r tree/empty", 0, "", ""},
      {"{cli} tree", 1, "", PassedOver({Utf8ToUtf16(Full(u"tree"))})},
      // --files-from: a byte-order mark, CR LF and LF, empty lines, a full path, no end on the
      // last line; with a path of the command line, from a file and from standard input.
      {"{cli} --files-from list.txt A.txt", 0,
       Blocks({u"A.txt", u"b.txt", u"abc.txt", u"aXc.dat", u"deep.bin"}), ""},
      {"{cli} --files-from - A.txt < list.txt", 0,
       Blocks({u"A.txt", u"b.txt", u"abc.txt", u"aXc.dat", u"deep.bin"}), ""},
      {std::string(OnWindows ? "type" : "cat") + " list.txt | {cli} --files-from -", 0,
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
       Message("could not write the output file: ", Full(u"missing/data.txt"))},
      // Help as users ask for it; "-" alone, which names no file.
      {"{cli} -h", 0, UsageText(), ""},
      {"{cli} -", 2, "",
       WrongArguments(
           "standard input has no file name; to read paths from it, use --files-from -")},
  };
  if (OnWindows) {
    cases.insert(
        cases.end(),
        {
            // The system's matching: case-blind, hidden and system files in, folders out.
            {"{cli} pat/*.txt", 0, Blocks({u"abc.txt", u"abcd.txt", u"B.TXT", u"hidden.txt"}), ""},
            {"{cli} pat/a?c.*", 0, Blocks({u"abc.txt", u"aXc.dat"}), ""},
            {"{cli} pat/*.none pat/abc.txt", 1, Blocks({u"abc.txt"}),
             Message("no file matches: ", Full(u"pat/*.none"))},
            {"{cli} pa?/abc.txt", 1, "", PassedOver({Utf8ToUtf16(Full(u"pa?/abc.txt"))})},
            {"{cli} --files-from bad.txt", 2, "",
             WrongArguments("line 3 of bad.txt is not valid UTF-8")},
            {"{cli} /?", 0, UsageText(), ""},
            // "/" at the end, as typed: the system takes it for "\".
            {"{cli} -r -o dist3/all.txt dist3/ dist3/a.bin", 0, "", "", true},
        });
  } else {
    cases.insert(cases.end(),
                 {
                     // The shell expands patterns; one it passes on unexpanded names no file.
                     {"{cli} 'pat/*.txt'", 1, "", PassedOver({In(u"pat/*.txt")})},
                     // A name is bytes: the line names a file that is not there.
                     {"{cli} --files-from bad.txt", 1, Blocks({u"abc.txt"}),
                      Message("passed over, not a file: ", Utf8(In(u"bad")) + "\xFF.txt")},
                     {"{cli} -r locked tree/one.bin", 1, Blocks({u"one.bin"}),
                      Message("could not read the folder: ", Utf8(In(u"locked")))},
                     // A new output file has the permissions any new file gets: 0666 less the
                     // umask.
                     {"(umask 027; {cli} -o dist3/all.txt A.txt)", 0, "", ""},
                 });
  }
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
#ifdef _WIN32
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "dist3/all.txt"), Blocks({u"a.bin", u"b.bin"}));
#else
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "dist3/all.txt"), Blocks({u"A.txt"}));
  struct stat made {};
  ASSERT_EQ(::stat((folder_.Root() / "dist3/all.txt").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0640u);
#endif
}

}  // namespace
}  // namespace sumvane
