#include "cli/progress_line.h"

#include <gtest/gtest.h>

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
    ProgressLine progress(terminal, 3, start);
    progress.Tick(start + milliseconds(900));
    EXPECT_EQ(terminal.text, "");
    progress.Tick(start + milliseconds(1000));
    const std::string shown = "0/3 files, 0.0 MiB/s";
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

}  // namespace
}  // namespace sumvane
