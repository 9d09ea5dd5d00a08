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

// Runs `program` with `arguments` in the folder `workingFolder` and waits for it to end.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<Path>& arguments,
                         const std::filesystem::path& workingFolder);

// The program that sits at `relative` from the folder of the running test program.
std::filesystem::path BesideThisProgram(const std::filesystem::path& relative);

}  // namespace sumvane::testing
