#include "cli/stream_output_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "platform/utf.h"

namespace sumvane {
namespace {

// A stream that keeps what was written to it since the last look.
class WrittenSince final : public TextSink {
 public:
  explicit WrittenSince(bool terminal) : terminal_(terminal) {}
  bool Write(std::string_view utf8) override {
    written_.append(utf8);
    return true;
  }
  bool IsTerminal() const override { return terminal_; }
  std::string Take() { return std::exchange(written_, {}); }

 private:
  bool terminal_;
  std::string written_;
};

// One block a step, in time order on a clock of milliseconds since the lines were made, and
// what the stream got at its end: a pipe gets the blocks gathered once GatheredTime has passed
// since the start or the last write, or once GatheredBytes are gathered; a terminal each at once.
TEST(StreamOutputLines, APipeGetsTheBlocksGatheredOverATenthOfASecondOrSixtyFourKiB) {
  // With "h" before it and their ends, one byte short of GatheredBytes.
  const std::string large(StreamOutputLines::GatheredBytes - 4, 'x');
  const struct {
    int ms;
    std::string line;
    std::string pipe;
  } steps[] = {
      {0, "a", ""},
      {99, "b", ""},
      {100, "c", "a\nb\nc\n"},
      {150, "d", ""},
      {199, "e", ""},
      {200, "f", "d\ne\nf\n"},
      {5000, "g", "g\n"},
      {5001, "h", ""},
      {5002, large, ""},  // one byte short
      {5003, "", "h\n" + large + "\n\n"},
      {5004, "i", ""},
  };
  for (const bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "a terminal" : "a pipe");
    const RunClock::time_point start = RunClock::time_point{} + std::chrono::hours(1);
    RunClock::time_point now = start;
    WrittenSince stream(terminal);
    StreamOutputLines lines(stream, "\n", nullptr, [&now] { return now; });
    for (const auto& s : steps) {
      now = start + std::chrono::milliseconds(s.ms);
      lines.BeginUpdate();
      lines.Append(Utf8ToUtf16(s.line));
      lines.EndUpdate();
      EXPECT_EQ(stream.Take(), terminal ? s.line + "\n" : s.pipe) << s.ms << " ms";
    }
    lines.Flush();
    EXPECT_EQ(stream.Take(), terminal ? "" : "i\n") << "what is left, at the end";
  }
}

}  // namespace
}  // namespace sumvane
