#pragma once
// The forms that name files besides a plain path, run as a user types them: the fixture, and
// what each platform's face adds to it.

#include <string>
#include <string_view>
#include <vector>

#include "cli/run_program.h"
#include "cli/sumvane_cli_fixture.h"
#include "support/temp_folder.h"

namespace sumvane {

// A message line of the program, and one of a wrong argument with the pointer to the help. Built
// by appending: GCC 12 warns about a string made from a literal on the left.
inline std::string Message(std::string_view text, std::string_view path = "") {
  return std::string("sumvane-cli: ").append(text).append(path).append("\n");
}

inline std::string WrongArguments(std::string_view text) {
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

// How this platform's shell runs a script of cases: cmd on Windows, sh elsewhere.
struct Shell {
  std::string_view scriptName;
  std::string_view prologue;  // the script's first lines
  std::string_view lineEnd;
  std::string_view echoStatus;   // the last command's status, sent on by ">"
  std::string_view listCommand;  // writes a file to standard output
  char separator;                // what "/" in a case's command becomes
};
extern const Shell ThisShell;

class PathForms : public SumvaneCli {
 protected:
  PathForms();
  ~PathForms() override { RemoveFaceFiles(); }

  // The path as this platform writes it: "\" on Windows.
  static std::string Native(std::string path);
  std::string Full(std::u16string_view relative) const { return Native(Utf8(In(relative))); }

  // Every case in one script, one program start each: a start under Wine costs more than
  // reading all these files.
  std::vector<testing::ProgramResult> RunAll(const std::vector<Case>& cases);

  // The face's own: the files only this platform can make, what must be undone before the
  // folder can be removed, and the cases only this platform shows.
  void AddFaceFiles();
  void RemoveFaceFiles();
  std::vector<Case> FaceCases() const;
  // What the face's own cases left on the disk.
  void CheckFaceOutputs() const;

  testing::TempFolder results_;
  std::vector<std::u16string> treeFileLinks_;  // links to files in tree/, which -r takes
  bool loop_ = false;                          // tree/deep/loop leads back up the tree
};

}  // namespace sumvane
