/*
 * Keeps the command line's options in one constant table and answers from it in two ways: the
 * whole list in table order, or the row for one exact name. Both answers point into the table
 * instead of copying it, so they stay valid for the program's whole run. The lookup compares whole
 * names, so a caller has to cut a joined value off before asking.
 */
#include "cli/options.h"

#include <algorithm>
#include <iterator>

namespace sumvane {
namespace {

// Each row fills Option by position: key, short name, long name, value, needs, help. A row with an
// empty value is a switch, as TakesValue reads it, and its needs is empty too; --jobs has N there,
// so it takes a value. Adjacent help literals join into one text, which is why each line writes
// out its own LF.
constexpr Option Table[] = {
    {OptionKey::Recursive, u"-r", u"--recursive", "", "",
     "a folder stands for every file under it, at any depth; links to\n"
     "folders (and junctions) met on the way are not followed\n"},
    {OptionKey::FilesFrom, u"", u"--files-from", "FILE", "a file name",
     "also take the paths in FILE, one a line, in UTF-8 (- for standard\n"
     "input); relative paths are taken from the current folder\n"},
    {OptionKey::Output, u"-o", u"--output", "FILE", "a file name",
     "write the blocks to FILE instead of standard output; FILE is replaced\n"
     "only when the run succeeds (status 0), and is never checksummed\n"},
    {OptionKey::LocalVersion, u"", u"--local-version", "TEXT", "the version text",
     "end every checksum line written (the blocks, or the lines --update\n"
     "adds) with =TEXT instead of ={LOCALVERSION?}; TEXT is one line of\n"
     "text, without control characters\n"},
    {OptionKey::Exclude, u"", u"--exclude", "PATTERN", "a name pattern",
     "leave out every file whose name matches PATTERN, wherever it came\n"
     "from: * stands for any characters, ? for any one, letter case aside\n"
     "on Windows; a PATTERN that ends in / (or \\ on Windows) names folders\n"
     "that -r does not enter. May be given again:\n"
     "  --exclude *.pdb --exclude logs/\n"},
    {OptionKey::Crlf, u"", u"--crlf", "", "", "end lines with CR LF (always so on Windows)\n"},
    {OptionKey::Jobs, u"-j", u"--jobs", "N", "the number of jobs",
     "read N files, or N parts of a large file, at once (default: one for\n"
     "each processor this program may use, but 1 where the files' disk says\n"
     "that it seeks, as a spinning disk does, which parallel reads slow\n"
     "down; 1 reads one file after another)\n"},
    {OptionKey::Check, u"", u"--check", "DATA", "a file name",
     "compare the files with the updater's data in DATA instead of printing\n"
     "their blocks: name each file that is new (no section of its name) or\n"
     "changed (its checksum not among its name's), then each name of DATA\n"
     "that no file has; status 0 only when every checksum is known\n"},
    {OptionKey::Update, u"", u"--update", "DATA", "a file name",
     "the same, then add to DATA what it lacks: a changed file's line in its\n"
     "name's last section, a new file's block at the end; nothing else in\n"
     "DATA changes, and DATA is written only when the run succeeds (made\n"
     "when it does not exist)\n"},
    {OptionKey::Help, u"-h", u"--help", "", "", "show this text (also /? on Windows)\n"},
    {OptionKey::Version, u"", u"--version", "", "", "show the version\n"},
    {OptionKey::EndOfOptions, u"", u"--", "", "", "take every later argument as a path\n"},
};

}  // namespace

std::span<const Option> Options() {
  return Table;
}

const Option* OptionNamed(std::u16string_view name) {
  const auto found = std::find_if(std::begin(Table), std::end(Table), [&](const Option& option) {
    // Without the emptiness test an empty name would match the first row that has no short name,
    // --files-from. With it, -o finds the --output row and an empty name finds nothing.
    return name == option.longName || (!option.shortName.empty() && name == option.shortName);
  });
  return found == std::end(Table) ? nullptr : found;
}

}  // namespace sumvane
