/*
 * Builds the help text in three parts: a fixed synopsis, one entry for each option in the order
 * that Options() gives, and fixed closing notes. An entry is a heading made from the option's
 * names and value, followed by its help lines, all set to one column. The synopsis and the notes
 * are plain literals, so a change to the option table does not reach them.
 */
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/options.h"

namespace sumvane {
namespace {

constexpr std::string_view Synopsis =
    "Usage: sumvane-cli [-r] [--files-from FILE] [-o FILE] [--local-version TEXT]\n"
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
    "\n";

// The leading line feed makes the empty line after the options, as the last entry has already
// ended its own line.
constexpr std::string_view Closing =
    "\n"
    "On Windows, * and ? in the last step of a path match file names as the system\n"
    "matches them: letter case aside, hidden and system files included, folders left\n"
    "out; a pattern that matches no file is named on standard error. * and ? in a\n"
    "folder step are not expanded. Elsewhere the shell expands them.\n"
    "A value that is one of these options is a wrong argument: a file named -r is given\n"
    "as --output=-r or -o ./-r.\n"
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

// Where every line of an option's text begins; a heading shorter than that has its first line
// beside it.
constexpr std::size_t HelpColumn = 13;

// Each UTF-16 unit is narrowed to one char, which gives UTF-8 only for ASCII.
std::string Utf8Name(std::u16string_view name) {
  return std::string(name.begin(), name.end());  // the names are ASCII
}

// "-o FILE, --output FILE".
std::string Heading(const Option& option) {
  std::string heading;
  for (const std::u16string_view name : {option.shortName, option.longName}) {
    // An option may lack one of its names; the comma depends on what the heading already holds, so
    // a lone name gets none.
    if (name.empty()) continue;
    if (!heading.empty()) heading += ", ";
    heading += Utf8Name(name);
    if (option.TakesValue()) heading.append(" ").append(option.value);
  }
  return heading;
}

std::string OptionText(const Option& option) {
  // Built by appending: GCC 12 warns about a string made from a literal on the left.
  std::string text(2, ' ');
  text += Heading(option);
  // The two spaces of indent count: 12 characters get one space and the help beside them, while 13
  // would touch it and send it to the next line. "-o FILE, --output FILE" comes to 24.
  if (text.size() < HelpColumn) {
    text.append(HelpColumn - text.size(), ' ');
  } else {
    text.append(1, '\n').append(HelpColumn, ' ');
  }
  for (std::size_t at = 0; at < option.help.size();) {
    // Every help text must end in a line feed. Without one, find gives npos, adding 1 wraps to 0,
    // and the loop starts over without end.
    const std::size_t end = option.help.find('\n', at) + 1;
    // The first line is already at the column, through the padding or the break above.
    if (at != 0) text.append(HelpColumn, ' ');
    text += option.help.substr(at, end - at);
    at = end;
  }
  return text;
}

}  // namespace

std::string UsageText() {
  std::string text(Synopsis);
  for (const Option& option : Options()) text += OptionText(option);
  return text.append(Closing);
}

}  // namespace sumvane
