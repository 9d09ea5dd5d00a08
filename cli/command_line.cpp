#include "cli/command_line.h"

#include "cli/output_text.h"

namespace sumvane {

CommandLine ParseCommandLine(std::vector<Path> arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (Path& argument : arguments) {
    if (optionsEnded || argument.size() < 2 || argument[0] != u'-') {
      line.paths.push_back(std::move(argument));
    } else if (argument == u"--") {
      optionsEnded = true;
    } else if (argument == u"--help") {
      if (line.action == CommandLine::Action::Report) line.action = CommandLine::Action::Help;
    } else if (argument == u"--version") {
      if (line.action == CommandLine::Action::Report) line.action = CommandLine::Action::Version;
    } else if (argument == u"--crlf") {
      line.crlf = true;
    } else {
      line.action = CommandLine::Action::UsageError;
      line.error = "unknown option " + OutputText(argument);
      return line;
    }
  }
  if (line.action == CommandLine::Action::Report && line.paths.empty()) {
    line.action = CommandLine::Action::UsageError;
    line.error = "no path given";
  }
  return line;
}

std::string UsageText() {
  return "Usage: sumvane-cli [--crlf] [--] PATH...\n"
         "       sumvane-cli --help | --version\n"
         "\n"
         "Prints the CRC-32 block of every file named, sorted by path, each file once:\n"
         "  [file name]\n"
         "  checksum={LOCALVERSION?}\n"
         "  (an empty line)\n"
         "\n"
         "  --crlf     end lines with CR LF (always so on Windows)\n"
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
