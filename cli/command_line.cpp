#include "cli/command_line.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cli/options.h"
#include "cli/output_text.h"

namespace sumvane {

namespace {

void Refuse(CommandLine& line, std::string error) {
  line.action = CommandLine::Action::UsageError;
  line.error = std::move(error);
}

bool Refused(const CommandLine& line) {
  return line.action == CommandLine::Action::UsageError;
}

// An option as the user typed it, for the messages to name it so: "--jobs" of "--jobs=4", "-j"
// of "-j4".
struct TypedOption {
  const Option* option = nullptr;  // nothing: no option of this program
  std::string name;
  // A value joined to it: after "=" to a long name, directly to a short one. Nothing when the
  // value is the next argument.
  std::optional<PathView> joined;

  std::string Needs() const { return name + " needs " + std::string(option->needs); }
};

TypedOption Recognise(PathView argument) {
  if (const Option* exact = OptionNamed(argument)) return {exact, OutputText(argument), {}};
  const bool isLong = argument.starts_with(u"--");
  const std::size_t nameEnd = isLong ? argument.find(u'=') : 2;
  if (nameEnd == PathView::npos) return {};
  const PathView name = argument.substr(0, nameEnd);
  const Option* option = OptionNamed(name);
  if (!option || !option->TakesValue()) return {};
  return {option, OutputText(name), argument.substr(nameEnd + (isLong ? 1 : 0))};
}

// The number of -j N, -jN, --jobs N or --jobs=N.
void ReadJobs(const TypedOption& typed, PathView number, CommandLine& line) {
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
    Refuse(line, typed.name + " takes a number of jobs from 1 to " + std::to_string(MaxJobs) +
                     ", not \"" + OutputText(number) + "\"");
  } else {
    line.jobs = jobs;
  }
}

std::optional<Path>& FileOfOption(OptionKey key, CommandLine& line) {
  switch (key) {
    case OptionKey::FilesFrom:
      return line.filesFrom;
    case OptionKey::Output:
      return line.output;
    case OptionKey::Check:
      return line.checkData;
    default:
      return line.updateData;
  }
}

// A file name for --files-from, -o, --check or --update; only --files-from takes "-".
void ReadFileName(const TypedOption& typed, PathView name, CommandLine& line) {
  std::optional<Path>& into = FileOfOption(typed.option->key, line);
  const bool standardInput = name == StandardInputName;
  if (typed.option->key == OptionKey::Output && standardInput) {
    Refuse(line, typed.Needs() + "; without " + typed.name + " the blocks go to standard output");
  } else if (typed.option->key != OptionKey::FilesFrom && standardInput) {
    Refuse(line, typed.Needs());
  } else if (into) {
    Refuse(line, typed.name + " may be given once only");
  } else {
    into = Path(name);
  }
}

// A character that would end the checksum line, or that no text of one line holds: C0 and C1
// controls, DEL, and Unicode's own line and paragraph separators.
bool IsControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

void ReadLocalVersion(const TypedOption& typed, PathView text, CommandLine& line) {
  if (std::any_of(text.begin(), text.end(), IsControl)) {
    Refuse(line, typed.name + " takes text of one line, without control characters");
  } else if (line.localVersion) {
    Refuse(line, typed.name + " may be given once only");
  } else {
    line.localVersion = Path(text);
  }
}

void ReadValue(const TypedOption& typed, PathView value, CommandLine& line) {
  // An empty value is refused, never taken from the next argument: "--output=" followed by a
  // path meant to be checksummed would overwrite it.
  if (value.empty()) {
    Refuse(line, typed.Needs());
    return;
  }
  switch (typed.option->key) {
    case OptionKey::Jobs:
      return ReadJobs(typed, value, line);
    case OptionKey::LocalVersion:
      return ReadLocalVersion(typed, value, line);
    case OptionKey::Exclude:
      if (auto error = line.exclusions.Add(value)) Refuse(line, std::move(*error));
      return;
    default:
      return ReadFileName(typed, value, line);
  }
}

void AskFor(CommandLine& line, CommandLine::Action action) {
  if (line.action == CommandLine::Action::Report) line.action = action;
}

// Sets what an option without a value stands for; true for "--", after which every argument
// is a path.
bool SetFlag(OptionKey key, CommandLine& line) {
  switch (key) {
    case OptionKey::Recursive:
      line.recursive = true;
      break;
    case OptionKey::Crlf:
      line.crlf = true;
      break;
    case OptionKey::Help:
      AskFor(line, CommandLine::Action::Help);
      break;
    case OptionKey::Version:
      AskFor(line, CommandLine::Action::Version);
      break;
    default:
      return key == OptionKey::EndOfOptions;
  }
  return false;
}

void TakePath(Path path, bool optionsEnded, CommandLine& line) {
  if (path == StandardInputName) {
    // Read as a file named "-", it would be passed over with no hint of what went wrong.
    Refuse(line, "standard input has no file name; to read paths from it, use --files-from -");
  } else if (!optionsEnded && !PlatformHelpSwitch.empty() && path == PlatformHelpSwitch) {
    AskFor(line, CommandLine::Action::Help);
  } else {
    line.paths.push_back(std::move(path));
  }
}

// The options that may not go together, and a run with nothing to read.
void CheckTheWhole(CommandLine& line) {
  if (line.checkData && line.updateData) {
    Refuse(line, "--check and --update may not be given together");
  } else if (line.localVersion && line.checkData) {
    Refuse(line, "--local-version may not be given with --check, which writes nothing");
  } else if (line.output && (line.checkData || line.updateData)) {
    Refuse(line, std::string("-o may not be given with ") +
                     (line.checkData ? "--check" : "--update") + ", which prints no blocks");
  } else if (line.action == CommandLine::Action::Report && line.paths.empty() && !line.filesFrom) {
    Refuse(line, "no path given");
  }
}

}  // namespace

CommandLine ParseCommandLine(std::vector<Path> arguments) {
  CommandLine line;
  // Grown one path at a time, a list of many thousands would be copied and fresh pages touched
  // at every doubling.
  line.paths.reserve(arguments.size());
  bool optionsEnded = false;
  for (auto next = arguments.begin(); next != arguments.end() && !Refused(line);) {
    Path& argument = *next++;
    if (optionsEnded || argument.size() < 2 || argument[0] != u'-') {
      TakePath(std::move(argument), optionsEnded, line);
      continue;
    }
    const TypedOption typed = Recognise(argument);
    if (!typed.option) {
      Refuse(line, "unknown option " + OutputText(argument));
    } else if (!typed.option->TakesValue()) {
      optionsEnded = SetFlag(typed.option->key, line);
    } else if (typed.joined) {
      ReadValue(typed, *typed.joined, line);
    } else if (next == arguments.end()) {
      Refuse(line, typed.Needs());
    } else if (OptionNamed(*next)) {
      // A value left out: the option after it was meant as one, not as a file to overwrite.
      Refuse(line, typed.Needs() + ", not the option " + OutputText(*next));
    } else {
      ReadValue(typed, *next++, line);
    }
  }
  if (!Refused(line)) CheckTheWhole(line);
  return line;
}

}  // namespace sumvane
