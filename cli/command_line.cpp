#include "cli/command_line.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cli/output_text.h"

namespace sumvane {

namespace {

// The options that take a value, in the argument after them or joined to them.
enum class ValueOf { Nothing, Jobs, FilesFrom, Output, Check, Update, LocalVersion, Exclude };

void Refuse(CommandLine& line, std::string error) {
  line.action = CommandLine::Action::UsageError;
  line.error = std::move(error);
}

// The number of -j N, -jN, --jobs N or --jobs=N; false, with the error, when it is not one.
bool ReadJobs(std::u16string_view number, CommandLine& line) {
  if (number.empty()) {
    Refuse(line, "-j needs the number of jobs");
    return false;
  }
  unsigned jobs = 0;
  bool valid = number.size() <= 3;
  for (const char16_t digit : number) {
    if (digit < u'0' || digit > u'9') {
      valid = false;
    } else {
      jobs = jobs * 10 + (digit - u'0');
    }
  }
  if (!valid || jobs < 1 || jobs > MaxJobs) {
    Refuse(line, "-j takes a number of jobs from 1 to " + std::to_string(MaxJobs) + ", not \"" +
                     OutputText(number) + "\"");
    return false;
  }
  line.jobs = jobs;
  return true;
}

// A file name for --files-from or -o; false, with the error, when it is empty or a second one.
bool ReadFileName(PathView name, std::optional<Path>& into, std::string_view option,
                  CommandLine& line) {
  if (name.empty()) {
    Refuse(line, std::string(option) + " needs a file name");
  } else if (&into == &line.output && name == StandardInputName) {
    Refuse(line, "-o needs a file name; without -o the blocks go to standard output");
  } else if (&into != &line.filesFrom && name == StandardInputName) {
    Refuse(line, std::string(option) + " needs a file name");
  } else if (into) {
    Refuse(line, std::string(option) + " may be given once only");
  } else {
    into = Path(name);
    return true;
  }
  return false;
}

// A character that would end the checksum line, or that no text of one line holds: C0 and C1
// controls, DEL, and Unicode's own line and paragraph separators.
bool IsControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool ReadLocalVersion(PathView text, CommandLine& line) {
  if (text.empty()) {
    Refuse(line, "--local-version needs the version text");
  } else if (std::any_of(text.begin(), text.end(), IsControl)) {
    Refuse(line, "--local-version takes text of one line, without control characters");
  } else if (line.localVersion) {
    Refuse(line, "--local-version may be given once only");
  } else {
    line.localVersion = Path(text);
    return true;
  }
  return false;
}

bool ReadValue(ValueOf what, PathView value, CommandLine& line) {
  switch (what) {
    case ValueOf::Jobs:
      return ReadJobs(value, line);
    case ValueOf::FilesFrom:
      return ReadFileName(value, line.filesFrom, "--files-from", line);
    case ValueOf::Output:
      return ReadFileName(value, line.output, "-o", line);
    case ValueOf::Check:
      return ReadFileName(value, line.checkData, "--check", line);
    case ValueOf::Update:
      return ReadFileName(value, line.updateData, "--update", line);
    case ValueOf::LocalVersion:
      return ReadLocalVersion(value, line);
    case ValueOf::Exclude:
      if (auto error = line.exclusions.Add(value)) {
        Refuse(line, std::move(*error));
        return false;
      }
      return true;
    case ValueOf::Nothing:
      break;
  }
  return true;
}

// The option that takes a value and how much of `argument` names it; Nothing when it is none.
ValueOf OptionWithValue(PathView argument, std::size_t& nameLength) {
  const struct {
    std::u16string_view name;
    ValueOf what;
  } options[] = {{u"--jobs", ValueOf::Jobs},       {u"--files-from", ValueOf::FilesFrom},
                 {u"--output", ValueOf::Output},   {u"--check", ValueOf::Check},
                 {u"--update", ValueOf::Update},   {u"--local-version", ValueOf::LocalVersion},
                 {u"--exclude", ValueOf::Exclude}, {u"-j", ValueOf::Jobs},
                 {u"-o", ValueOf::Output}};
  for (const auto& option : options) {
    const bool isLong = option.name.starts_with(u"--");
    // A long option's value is joined by "=", a short one's directly: --jobs=4, -j4.
    if (argument == option.name || (isLong ? argument.starts_with(Path(option.name) + u"=")
                                           : argument.starts_with(option.name))) {
      nameLength = option.name.size() + (isLong && argument != option.name ? 1 : 0);
      return option.what;
    }
  }
  return ValueOf::Nothing;
}

void AskFor(CommandLine& line, CommandLine::Action action) {
  if (line.action == CommandLine::Action::Report) line.action = action;
}

}  // namespace

CommandLine ParseCommandLine(std::vector<Path> arguments) {
  CommandLine line;
  // Grown one path at a time, a list of many thousands would be copied and fresh pages touched
  // at every doubling.
  line.paths.reserve(arguments.size());
  bool optionsEnded = false;
  ValueOf valueFollows = ValueOf::Nothing;
  for (Path& argument : arguments) {
    std::size_t nameLength = 0;
    if (valueFollows != ValueOf::Nothing) {
      if (!ReadValue(std::exchange(valueFollows, ValueOf::Nothing), argument, line)) return line;
    } else if (argument == StandardInputName) {
      // Read as a file named "-", it would be passed over with no hint of what went wrong.
      Refuse(line, "standard input has no file name; to read paths from it, use --files-from -");
      return line;
    } else if (optionsEnded || argument.size() < 2 || argument[0] != u'-') {
      if (!optionsEnded && !PlatformHelpSwitch.empty() && argument == PlatformHelpSwitch) {
        AskFor(line, CommandLine::Action::Help);
      } else {
        line.paths.push_back(std::move(argument));
      }
    } else if (argument == u"--") {
      optionsEnded = true;
    } else if (argument == u"--help" || argument == u"-h") {
      AskFor(line, CommandLine::Action::Help);
    } else if (argument == u"--version") {
      AskFor(line, CommandLine::Action::Version);
    } else if (argument == u"--crlf") {
      line.crlf = true;
    } else if (argument == u"-r" || argument == u"--recursive") {
      line.recursive = true;
    } else if (const ValueOf what = OptionWithValue(argument, nameLength);
               what != ValueOf::Nothing) {
      // "--output=" gives an empty value, which is refused: taking the next argument in its
      // place would overwrite a file meant to be checksummed.
      if (argument.size() == nameLength && argument.back() != u'=') {
        valueFollows = what;
      } else if (!ReadValue(what, PathView(argument).substr(nameLength), line)) {
        return line;
      }
    } else {
      Refuse(line, "unknown option " + OutputText(argument));
      return line;
    }
  }
  // An option at the end with its value missing says what it needs, as an empty one does.
  if (valueFollows != ValueOf::Nothing) {
    ReadValue(valueFollows, PathView(), line);
    return line;
  }
  if (line.checkData && line.updateData) {
    Refuse(line, "--check and --update may not be given together");
    return line;
  }
  if (line.localVersion && line.checkData) {
    Refuse(line, "--local-version may not be given with --check, which writes nothing");
    return line;
  }
  if (line.output && (line.checkData || line.updateData)) {
    Refuse(line, std::string("-o may not be given with ") +
                     (line.checkData ? "--check" : "--update") + ", which print no blocks");
    return line;
  }
  if (line.action == CommandLine::Action::Report && line.paths.empty() && !line.filesFrom) {
    Refuse(line, "no path given");
  }
  return line;
}

std::string UsageText() {
  return "Usage: sumvane-cli [-r] [--files-from FILE] [-o FILE] [--local-version TEXT]\n"
         "                   [--exclude PATTERN]... [--crlf] [-j N] [--] PATH...\n"
         "       sumvane-cli --check DATA [-r] [--files-from FILE] [--exclude PATTERN]...\n"
         "                   [--crlf] [-j N] [--] PATH...\n"
         "       sumvane-cli --update DATA [--local-version TEXT] [-r] [--files-from FILE]\n"
         "                   [--exclude PATTERN]... [--crlf] [-j N] [--] PATH...\n"
         "       sumvane-cli -h | --help | --version\n"
         "\n"
         "Prints the CRC-32 block of every file named, sorted by path, each file once:\n"
         "  [file name]\n"
         "  checksum={LOCALVERSION?}\n"
         "  (an empty line)\n"
         "\n"
         "  -r, --recursive\n"
         "             a folder stands for every file under it, at any depth; links to\n"
         "             folders (and junctions) met on the way are not followed\n"
         "  --files-from FILE\n"
         "             also take the paths in FILE, one a line, in UTF-8 (- for standard\n"
         "             input); relative paths are taken from the current folder\n"
         "  -o FILE, --output FILE\n"
         "             write the blocks to FILE instead of standard output; FILE is replaced\n"
         "             only when the run succeeds (status 0), and is never checksummed\n"
         "  --local-version TEXT\n"
         "             end every checksum line written (the blocks, or the lines --update\n"
         "             adds) with =TEXT instead of ={LOCALVERSION?}; TEXT is one line of\n"
         "             text, without control characters\n"
         "  --exclude PATTERN\n"
         "             leave out every file whose name matches PATTERN, wherever it came\n"
         "             from: * stands for any characters, ? for any one, letter case aside\n"
         "             on Windows; a PATTERN that ends in / (or \\ on Windows) names folders\n"
         "             that -r does not enter. May be given again:\n"
         "               --exclude *.pdb --exclude logs/\n"
         "  --crlf     end lines with CR LF (always so on Windows)\n"
         "  -j N, --jobs N\n"
         "             read N files, or N parts of a large file, at once (default: one for\n"
         "             each processor this program may use; 1 reads one file after another)\n"
         "  --check DATA\n"
         "             compare the files with the updater's data in DATA instead of printing\n"
         "             their blocks: name each file that is new (no section of its name) or\n"
         "             changed (its checksum not among its name's), then each name of DATA\n"
         "             that no file has; status 0 only when every checksum is known\n"
         "  --update DATA\n"
         "             the same, then add to DATA what it lacks: a changed file's line in its\n"
         "             name's last section, a new file's block at the end; nothing else in\n"
         "             DATA changes, and DATA is written only when the run succeeds (made\n"
         "             when it does not exist)\n"
         "  -h, --help show this text (also /? on Windows)\n"
         "  --version  show the version\n"
         "  --         take every later argument as a path\n"
         "\n"
         "On Windows, * and ? in the last step of a path match file names as the system\n"
         "matches them: letter case aside, hidden and system files included, folders left\n"
         "out; a pattern that matches no file is named on standard error. * and ? in a\n"
         "folder step are not expanded. Elsewhere the shell expands them.\n"
         "Paths that name no file, or a folder without -r, are passed over and named on\n"
         "standard error; the blocks of the other files are still printed. So is a file\n"
         "whose name holds a line end, which no block can hold: it gets none.\n"
         "Exit status: 0 when every path named a file and every file was read; 1 when a path\n"
         "was passed over, a pattern matched nothing, a folder or a file could not be read\n"
         "(a file's block shows 0), a name holds a line end, or the output could not be\n"
         "written; 2 for wrong arguments.\n"
         "With --check or --update, also 1 when a file is new or changed (--check) or two\n"
         "files share a name, and 2 when DATA cannot be read. Files that share a name are\n"
         "named on standard error in every run: an updater cannot tell their blocks apart.\n";
}

}  // namespace sumvane
