#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/exclusions.h"
#include "platform/path.h"

namespace sumvane {

// What the arguments ask for. Options may stand anywhere until "--"; every other argument
// is a path.
struct CommandLine {
  enum class Action { Report, Help, Version, UsageError };
  Action action = Action::Report;
  bool crlf = false;              // CR LF line ends where LF is the custom
  bool recursive = false;         // a folder stands for every file under it
  unsigned jobs = 0;              // files or ranges read at once; 0: one per usable processor
  std::vector<Path> paths;        // as given, in order
  std::optional<Path> filesFrom;  // a file of paths, one a line; "-" for standard input
  std::optional<Path> output;     // the file the blocks go to in place of standard output
  // The updater's data: the run is compared with it (--check), or it is brought up to date
  // (--update), in place of the blocks.
  std::optional<Path> checkData;
  std::optional<Path> updateData;
  // What follows "=" on every checksum line written, in place of "{LOCALVERSION?}".
  std::optional<Path> localVersion;
  Exclusions exclusions;  // names left out of the run
  std::string error;      // for UsageError: what was wrong, in UTF-8
};

CommandLine ParseCommandLine(std::vector<Path> arguments);

// The most -j accepts.
inline constexpr unsigned MaxJobs = 256;

// The name --files-from takes for standard input.
inline constexpr std::u16string_view StandardInputName = u"-";

// The text of --help, each line ended by LF.
std::string UsageText();

// What else asks for the help where the platform's users expect it: "/?" on Windows; empty
// elsewhere, where "/?" is a path.
extern const std::u16string_view PlatformHelpSwitch;

}  // namespace sumvane
