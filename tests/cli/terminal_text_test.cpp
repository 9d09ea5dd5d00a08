#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdio>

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

// Every C1 control, U+0080 to U+009F, and nothing on either side of that range: each may drive a
// terminal that reads 8-bit controls, as U+009B (CSI) does.
TEST(EscapedForTerminal, SpellsEveryC1ControlAndNoNeighbour) {
  for (unsigned second = 0x80; second <= 0xBF; ++second) {
    const std::string text = std::string("a\xC2") + static_cast<char>(second) + "b";
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "a\\u00%02Xb", second);
    EXPECT_EQ(EscapedForTerminal(text), second <= 0x9F ? std::string(escaped) : text)
        << "U+00" << std::hex << second;
  }
  // The same second bytes after another lead byte are letters: U+00C0 to U+00FF, U+0100 on.
  for (const std::string_view letters : {"\xC3\x80\xC3\x9F", "\xC4\x80\xC4\x9F"}) {
    EXPECT_EQ(EscapedForTerminal(letters), letters);
  }
  EXPECT_EQ(EscapedForTerminal("\xC2"), "\xC2") << "a lead byte at the end is kept as it is";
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

// Each C1 control in a name: escaped for the person at a terminal, its two bytes as they are
// for the program that reads a file or a pipe.
TEST(ShownText, EachC1ControlIsEscapedOnATerminalAndKeptInAFileOrPipe) {
  testing::StringSink terminal, pipe;
  terminal.terminal = true;
  for (char16_t control = 0x80; control <= 0x9F; ++control) {
    const std::u16string name = u"n" + std::u16string(1, control) + u".dll";
    char shown[16];
    std::snprintf(shown, sizeof shown, "n\\u00%02X.dll", static_cast<unsigned>(control));
    const std::string bytes = std::string("n\xC2") + static_cast<char>(control) + ".dll";
    EXPECT_EQ(ShownText(terminal, name), shown);
    EXPECT_EQ(ShownText(pipe, name), bytes);
  }
}

}  // namespace
}  // namespace sumvane
