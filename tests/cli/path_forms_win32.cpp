// The path forms under Windows: cmd runs the cases; patterns are the program's to match, hidden
// and system files included; a list line that is not UTF-8 names no path.

#include <windows.h>

#include "cli/command_line.h"
#include "cli/path_forms_fixture.h"
#include "cli/run_program.h"
#include "platform/utf.h"

namespace sumvane {

const Shell ThisShell = {"cases.bat", "@echo off\r\n", "\r\n", "echo %errorlevel%", "type", '\\'};

void PathForms::AddFaceFiles() {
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
}

void PathForms::RemoveFaceFiles() {}

std::vector<Case> PathForms::FaceCases() const {
  return {
      // The system's matching: case-blind, hidden and system files in, folders out.
      {"{cli} pat/*.txt", 0, Blocks({u"abc.txt", u"abcd.txt", u"B.TXT", u"hidden.txt"}), ""},
      {"{cli} pat/a?c.*", 0, Blocks({u"abc.txt", u"aXc.dat"}), ""},
      {"{cli} pat/*.none pat/abc.txt", 1, Blocks({u"abc.txt"}),
       Message("no file matches: ", Full(u"pat/*.none"))},
      {"{cli} pa?/abc.txt", 1, "", PassedOver({Utf8ToUtf16(Full(u"pa?/abc.txt"))})},
      {"{cli} --files-from bad.txt", 2, "", WrongArguments("line 3 of bad.txt is not valid UTF-8")},
      {"{cli} /?", 0, UsageText(), ""},
      // "/" at the end, as typed: the system takes it for "\".
      {"{cli} -r -o dist3/all.txt dist3/ dist3/a.bin", 0, "", "", true},
  };
}

void PathForms::CheckFaceOutputs() const {
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "dist3/all.txt"), Blocks({u"a.bin", u"b.bin"}));
}

}  // namespace sumvane
