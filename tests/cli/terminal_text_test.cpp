#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include "cli/fake_file_services.h"
#include "cli/in_process_cli.h"
#include "cli/output_text.h"
#include "platform/full_path.h"
#include "support/fake_file_system.h"

namespace sumvane {
namespace {

TEST(EscapedForTerminal, SpellsControlCharactersAndKeepsEverythingElse) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"plain.dll", "plain.dll"},
      {"red\x1B[31m.dll", "red\\x1B[31m.dll"},
      {"a\nb\tc\x7F", "a\\x0Ab\\x09c\\x7F"},
      {"csi\xC2\x9B"
       "31m",
       "csi\\u009B31m"},  // U+009B, the one-character CSI
      {"\xC3\xA9t\xC3\xA9 \xE6\x97\xA5", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5"},  // letters stay
      {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedForTerminal(c.text), c.shown) << c.text;
}

// A name holding ESC turns a terminal red if printed as it is: on a terminal the messages and
// the report show it escaped, while a file or a pipe gets its bytes exactly.
TEST(ShownText, ANamesControlCharactersAreEscapedOnATerminalOnly) {
  testing::FakeFileServices disk;
  testing::FakeFileSystem files;
  const Path red = FullPathMaker().FullPathOf(u"red\x1B[31m.dll");
  const std::string message = "sumvane-cli: passed over, no such file: ";
  const testing::Outcome piped = testing::RunInProcess({red}, disk, files);
  EXPECT_EQ(piped.err, message + OutputText(red) + "\n");
  const testing::Outcome shown = testing::RunInProcess({red}, disk, files, true);
  EXPECT_EQ(shown.err, message + EscapedForTerminal(OutputText(red)) + "\n");
  EXPECT_EQ(shown.err.find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace sumvane
