#include <gtest/gtest.h>

#include <string>

#include "cli/stream_output_lines.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

class RecordingFile final : public TextSink {
 public:
  bool Write(std::string_view utf8) override {
    text.append(utf8);
    return true;
  }
  bool IsTerminal() const override { return false; }
  std::string text;
};

std::string LinesOf(std::u16string_view line) {
  RecordingFile file;
  StreamOutputLines lines(file, "\n");
  lines.Append(line);
  lines.Flush();
  return file.text;
}

#ifdef _WIN32

// A Windows name is UTF-16, and a lone surrogate in it is no escaped byte: the block is
// valid UTF-8 all the same, with U+FFFD in its place.
TEST(OutputText, ALoneSurrogateInAWindowsNameIsWrittenAsTheReplacementCharacter) {
  const struct {
    std::u16string line;
    std::string utf8;
  } cases[] = {
      {u"[a\xDC80z.txt]", "[a\xEF\xBF\xBDz.txt]\n"},       {u"[\xDCFF]", "[\xEF\xBF\xBD]\n"},
      {u"[\xD800\xDC80]", "[\xF0\x90\x82\x80]\n"},  // a pair, not a lone half
      {u"[\xDC80\xD800]", "[\xEF\xBF\xBD\xEF\xBF\xBD]\n"}, {u"[\xD83D]", "[\xEF\xBF\xBD]\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(c.line), c.utf8);
}

#else

// A POSIX name is bytes; one that is not UTF-8 comes out as those very bytes.
TEST(OutputText, APosixNameThatIsNotUtf8ComesOutAsItsOwnBytes) {
  const std::string names[] = {"caf\xE9.txt", "\x80\xFF", "\xED\xB2\x80", "\xC3", "ok \xC3\xA9"};
  for (const std::string& name : names) {
    EXPECT_EQ(LinesOf(Utf8ToUtf16(name)), name + "\n");
  }
}

#endif

}  // namespace
}  // namespace sumvane
