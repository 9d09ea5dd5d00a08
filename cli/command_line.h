#pragma once

#include <string>
#include <vector>

#include "platform/path.h"

namespace sumvane {

// What the arguments ask for. Options may stand anywhere until "--"; every other argument
// is a path, also "-".
struct CommandLine {
  enum class Action { Report, Help, Version, UsageError };
  Action action = Action::Report;
  bool crlf = false;        // CR LF line ends where LF is the custom
  unsigned jobs = 0;        // files or ranges read at once; 0: one per usable processor
  std::vector<Path> paths;  // as given, in order
  std::string error;        // for UsageError: what was wrong, in UTF-8
};

CommandLine ParseCommandLine(std::vector<Path> arguments);

// The most -j accepts.
inline constexpr unsigned MaxJobs = 256;

// The text of --help, each line ended by LF.
std::string UsageText();

}  // namespace sumvane
