#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace sumvane {
namespace {

class RecordingTerminal final : public TextSink {
 public:
  bool Write(std::string_view utf8) override {
    text.append(utf8);
    return true;
  }
  bool IsTerminal() const override { return true; }
  std::string text;
};

TEST(ProgressLine, StaysQuietForASecondThenShowsFilesAndSpeedAndIsWipedAtTheEnd) {
  using std::chrono::milliseconds;
  RecordingTerminal terminal;
  const auto start = ProgressLine::Clock::now() - std::chrono::hours(1);
  {
    ProgressLine progress(terminal, 3, [start] { return start; });
    progress.Tick(start + milliseconds(900));
    EXPECT_EQ(terminal.text, "");
    progress.Tick(start + milliseconds(1000));
    const std::string shown = "File 1 of 3, 0.0 MiB/s";
    EXPECT_EQ(terminal.text, std::string("\r") + shown);

    terminal.text.clear();
    progress.Tick(start + milliseconds(1100));  // too soon to draw again
    EXPECT_EQ(terminal.text, "");
    progress.Hide();
    std::string blank(1, '\r');
    blank.append(shown.size(), ' ').push_back('\r');
    EXPECT_EQ(terminal.text, blank);
    terminal.text.clear();
  }
  EXPECT_EQ(terminal.text, "") << "nothing left to wipe";
}

// What the window's panel says, with the speed and a large file's time left; each line drawn
// over the last, blanks over what a longer one left.
TEST(ProgressLine, ShowsWhichFileHowMuchOfALargeOneAndTheTimeItHasLeft) {
  constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
  // The line's clock stays at the start, so that only the ticks below draw; the system's clock
  // is long past it.
  const ProgressLine::Clock::time_point start{};
  const auto at = [&](int seconds) { return start + std::chrono::seconds(seconds); };
  const struct {
    const char* what;
    std::optional<std::uint64_t> size;
    std::string longLine;
  } cases[] = {
      {"a size", 4 * GiB, "File 1 of 2: 1.0 of 4.0 GB read, 512.0 MiB/s, 0:06 left"},
      {"hours left", 2000 * GiB, "File 1 of 2: 1.0 of 2000.0 GB read, 512.0 MiB/s, 1:06:38 left"},
      {"a size the system would not tell", std::nullopt, "File 1 of 2: 1.0 GB read, 512.0 MiB/s"},
      // A file that shrank or grew after it was opened: no time left, and no share past it all.
      {"a size that reads as 0", 0, "File 1 of 2: 1.0 GB read, 512.0 MiB/s"},
      {"less than was read", GiB / 2, "File 1 of 2: 1024.0 of 512.0 MB read, 512.0 MiB/s"},
      {"as much as was read", GiB, "File 1 of 2: 1.0 of 1.0 GB read, 512.0 MiB/s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingTerminal terminal;
    ProgressLine progress(terminal, 2, [start] { return start; });
    progress.LongFile(c.size);
    progress.BytesRead(GiB);
    progress.Tick(at(2));
    EXPECT_EQ(terminal.text, "\r" + c.longLine);
    terminal.text.clear();
    progress.EntryDone();
    progress.BytesRead(1);  // a small file says nothing of its bytes
    progress.Tick(at(3));
    const std::string shortLine = "File 2 of 2, 341.3 MiB/s";
    EXPECT_EQ(terminal.text,
              "\r" + shortLine + std::string(c.longLine.size() - shortLine.size(), ' '));
  }
}

}  // namespace
}  // namespace sumvane
