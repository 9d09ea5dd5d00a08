// The table of options against what reads it: the synopsis of --help names every option with
// its value and nothing else, and the parser takes each name in each form the help gives.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/options.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

std::string Ascii(std::u16string_view name) {
  return Utf16ToUtf8(name);
}

// The words of the usage lines of --help, up to its first empty line, brackets and "..." and
// "|" taken out: "-o", "FILE", "--check", ...
std::vector<std::string> SynopsisWords() {
  const std::string usage = UsageText();
  std::istringstream lines(usage.substr(0, usage.find("\n\n")));
  std::vector<std::string> words;
  for (std::string word; lines >> word;) {
    std::erase_if(word, [](char c) { return c == '[' || c == ']'; });
    if (word.ends_with("...")) word.resize(word.size() - 3);
    if (!word.empty() && word != "|") words.push_back(word);
  }
  return words;
}

TEST(Options, TheSynopsisOfHelpNamesEveryOptionWithItsValueAndNoOther) {
  const std::vector<std::string> words = SynopsisWords();
  std::set<std::string> named;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!words[i].starts_with("-")) continue;
    const Option* option = OptionNamed(Utf8ToUtf16(words[i]));
    ASSERT_NE(option, nullptr) << "the synopsis names " << words[i] << ", which is no option";
    named.insert(Ascii(option->longName));
    if (option->TakesValue()) {
      ASSERT_LT(i + 1, words.size());
      EXPECT_EQ(words[i + 1], option->value) << words[i];
    }
  }
  for (const Option& option : Options()) {
    EXPECT_TRUE(named.contains(Ascii(option.longName)))
        << "the synopsis lacks " << Ascii(option.longName);
  }
}

// What a missing value is told, for each option that takes one: written here, not read from the
// table, so that a change of the table's words shows.
const std::map<std::string, std::string> MissingValue = {{"--files-from", "a file name"},
                                                         {"--output", "a file name"},
                                                         {"--local-version", "the version text"},
                                                         {"--exclude", "a name pattern"},
                                                         {"--jobs", "the number of jobs"},
                                                         {"--check", "a file name"},
                                                         {"--update", "a file name"}};

// Every name of every option that takes a value, followed by every name of every option: the
// value was left out, and the message names both as they were typed.
TEST(Options, EveryOptionGivenAsAnotherOnesValueIsRefusedByItsNames) {
  std::vector<std::u16string_view> allNames;
  for (const Option& option : Options()) {
    if (!option.shortName.empty()) allNames.push_back(option.shortName);
    allNames.push_back(option.longName);
  }
  std::size_t valueOptions = 0;
  for (const Option& option : Options()) {
    if (!option.TakesValue()) continue;
    ++valueOptions;
    ASSERT_TRUE(MissingValue.contains(Ascii(option.longName))) << Ascii(option.longName);
    for (const std::u16string_view name : {option.shortName, option.longName}) {
      if (name.empty()) continue;
      for (const std::u16string_view other : allNames) {
        const CommandLine line = ParseCommandLine({Path(name), Path(other), u"a.txt"});
        EXPECT_EQ(line.action, CommandLine::Action::UsageError);
        EXPECT_EQ(line.error, Ascii(name) + " needs " + MissingValue.at(Ascii(option.longName)) +
                                  ", not the option " + Ascii(other));
      }
    }
  }
  EXPECT_EQ(valueOptions, MissingValue.size());
}

// Each option that takes a value takes it as the next argument, joined by "=" to its long
// name and directly to its short one; an option that takes none refuses a joined value.
TEST(Options, EachNameTakesItsValueInEveryFormAndAFlagTakesNone) {
  const std::map<std::string, std::u16string> values = {
      {"--files-from", u"list.txt"}, {"--output", u"sums.txt"}, {"--local-version", u"2.0"},
      {"--exclude", u"*.pdb"},       {"--jobs", u"3"},          {"--check", u"data.txt"},
      {"--update", u"data.txt"}};
  for (const Option& option : Options()) {
    const std::u16string_view name = option.longName;
    if (!option.TakesValue()) {
      if (option.key == OptionKey::EndOfOptions) continue;
      const CommandLine line = ParseCommandLine({Path(name) + u"=x", u"a.txt"});
      EXPECT_EQ(line.error, "unknown option " + Ascii(name) + "=x");
      continue;
    }
    const std::u16string& value = values.at(Ascii(name));
    std::vector<std::vector<Path>> forms = {{Path(name), value}, {Path(name) + u"=" + value}};
    if (!option.shortName.empty()) {
      forms.push_back({Path(option.shortName), value});
      forms.push_back({Path(option.shortName) + value});
    }
    for (std::vector<Path> form : forms) {
      SCOPED_TRACE(Ascii(form[0]));
      form.push_back(u"a.txt");
      const CommandLine line = ParseCommandLine(form);
      EXPECT_EQ(line.action, CommandLine::Action::Report) << line.error;
      EXPECT_EQ(line.paths, std::vector<Path>{u"a.txt"});
    }
  }
}

}  // namespace
}  // namespace sumvane
