#pragma once

#include <span>
#include <string_view>

namespace sumvane {

// Every option of sumvane-cli, in the order --help lists them. The parser, the option list of
// --help and the test that holds the synopsis, the manual page and the completions to them all
// read this one table: an option added here is added everywhere that reads it, and the test
// names every place that still lacks it.
enum class OptionKey {
  Recursive,
  FilesFrom,
  Output,
  LocalVersion,
  Exclude,
  Crlf,
  Jobs,
  Check,
  Update,
  Help,
  Version,
  EndOfOptions,
};

struct Option {
  OptionKey key;
  std::u16string_view shortName;  // "-o"; empty when it has none
  std::u16string_view longName;   // "--output"
  // What --help calls its value ("FILE"); empty for an option that takes none. FILE and DATA
  // name files, and the completions offer file names after them; any other is typed.
  std::string_view value;
  // What a missing or empty value is told: "--output needs a file name".
  std::string_view needs;
  // Its lines in --help, each ended by LF, without the indent.
  std::string_view help;

  bool TakesValue() const { return !value.empty(); }
};

std::span<const Option> Options();

// The option named exactly `name`, by its short or its long name; nothing for any other text,
// "--output=x" and "-j4" too.
const Option* OptionNamed(std::u16string_view name);

}  // namespace sumvane
