#include "cli/command_line.h"

#include <string>

#include "cli/output_text.h"

namespace sumvane {

namespace {

// The number of -j N, -jN, --jobs N or --jobs=N; false, with the error, when it is not one.
bool ReadJobs(std::u16string_view number, CommandLine& line) {
  unsigned jobs = 0;
  bool valid = !number.empty() && number.size() <= 3;
  for (const char16_t digit : number) {
    if (digit < u'0' || digit > u'9') {
      valid = false;
    } else {
      jobs = jobs * 10 + (digit - u'0');
    }
  }
  if (!valid || jobs < 1 || jobs > MaxJobs) {
    line.action = CommandLine::Action::UsageError;
    line.error = "-j takes a number of jobs from 1 to " + std::to_string(MaxJobs) + ", not \"" +
                 OutputText(number) + "\"";
    return false;
  }
  line.jobs = jobs;
  return true;
}

}  // namespace

CommandLine ParseCommandLine(std::vector<Path> arguments) {
  CommandLine line;
  // Grown one path at a time, a list of many thousands would be copied and fresh pages touched
  // at every doubling.
  line.paths.reserve(arguments.size());
  bool optionsEnded = false;
  bool jobsFollow = false;
  for (Path& argument : arguments) {
    if (jobsFollow) {
      jobsFollow = false;
      if (!ReadJobs(argument, line)) return line;
    } else if (optionsEnded || argument.size() < 2 || argument[0] != u'-') {
      line.paths.push_back(std::move(argument));
    } else if (argument == u"--") {
      optionsEnded = true;
    } else if (argument == u"--help") {
      if (line.action == CommandLine::Action::Report) line.action = CommandLine::Action::Help;
    } else if (argument == u"--version") {
      if (line.action == CommandLine::Action::Report) line.action = CommandLine::Action::Version;
    } else if (argument == u"--crlf") {
      line.crlf = true;
    } else if (argument == u"-j" || argument == u"--jobs") {
      jobsFollow = true;
    } else if (argument.starts_with(u"-j") || argument.starts_with(u"--jobs=")) {
      if (!ReadJobs(PathView(argument).substr(argument[1] == u'j' ? 2 : 7), line)) return line;
    } else {
      line.action = CommandLine::Action::UsageError;
      line.error = "unknown option " + OutputText(argument);
      return line;
    }
  }
  if (jobsFollow) {
    line.action = CommandLine::Action::UsageError;
    line.error = "-j needs the number of jobs";
    return line;
  }
  if (line.action == CommandLine::Action::Report && line.paths.empty()) {
    line.action = CommandLine::Action::UsageError;
    line.error = "no path given";
  }
  return line;
}

std::string UsageText() {
  return "Usage: sumvane-cli [--crlf] [-j N] [--] PATH...\n"
         "       sumvane-cli --help | --version\n"
         "\n"
         "Prints the CRC-32 block of every file named, sorted by path, each file once:\n"
         "  [file name]\n"
         "  checksum={LOCALVERSION?}\n"
         "  (an empty line)\n"
         "\n"
         "  --crlf     end lines with CR LF (always so on Windows)\n"
         "  -j N, --jobs N\n"
         "             read N files, or N parts of a large file, at once (default: one for\n"
         "             each processor this program may use; 1 reads one file after another)\n"
         "  --help     show this text\n"
         "  --version  show the version\n"
         "  --         take every later argument as a path\n"
         "\n"
         "Paths that name no file, or a folder, are passed over and named on standard error;\n"
         "the blocks of the other files are still printed.\n"
         "Exit status: 0 when every path named a file and every file was read; 1 when a path\n"
         "was passed over, a file could not be read (its block shows 0) or the output could\n"
         "not be written; 2 for wrong arguments.\n";
}

}  // namespace sumvane
