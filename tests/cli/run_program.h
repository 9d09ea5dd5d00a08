#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/path.h"

namespace sumvane::testing {

struct ProgramResult {
  int status = -1;
  std::string out;  // the bytes written to standard output
  std::string err;  // and to standard error
};

// Where the program's standard output goes: a file that the result reads back, or a place
// that refuses every write.
enum class OutputTo {
  File,
#ifdef _WIN32
  ReadOnlyHandle,  // a file's handle opened for reading only
#else
  DeviceFull,  // /dev/full: every write fails for want of space
  ClosedPipe,  // a pipe whose reader has gone before the program starts
#endif
};

// Runs `program` with `arguments` in the folder `workingFolder` and waits for it to end.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<Path>& arguments,
                         const std::filesystem::path& workingFolder,
                         OutputTo output = OutputTo::File);

// Runs the batch file (Windows, through "cmd /d /c") or shell script (elsewhere, through
// /bin/sh) `script` in the folder `workingFolder`, as a user's own commands would run.
ProgramResult RunShellScript(const std::filesystem::path& script,
                             const std::filesystem::path& workingFolder);

// The program that sits at `relative` from the folder of the running test program.
std::filesystem::path BesideThisProgram(const std::filesystem::path& relative);

}  // namespace sumvane::testing
