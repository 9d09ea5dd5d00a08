/*
 * Draws one terminal line about a long run and redraws it in place. Calls from the run add to the
 * byte count and the tracker, then Tick asks the pace whether a drawing is due and builds the text
 * from both. shownWidth_ remembers how much of the terminal line is used, so that a shorter text
 * or Hide can blank it.
 */
#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "core/run_position.h"

namespace sumvane {
namespace {

// "0:25 left", "1:02:03 left": whole seconds, rounded up, so that a file never shows as done
// before it is.
std::string TimeLeftText(double seconds) {
  // Adds one when there is a fraction: 24.2 becomes 25 and shows "0:25 left", and 3722.5 becomes
  // 3723, "1:02:03 left".
  const auto whole =
      static_cast<unsigned long long>(seconds) +
      (seconds > static_cast<double>(static_cast<unsigned long long>(seconds)) ? 1 : 0);
  char text[48];
  if (whole < 3600) {
    std::snprintf(text, sizeof text, "%llu:%02llu left", whole / 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu left", whole / 3600, whole / 60 % 60,
                  whole % 60);
  }
  return text;
}

}  // namespace

ProgressLine::ProgressLine(TextSink& terminal, std::size_t entries, RunClockSource now)
    : terminal_(terminal), tracker_(entries), now_(std::move(now)), start_(now_()) {}

void ProgressLine::BytesRead(std::size_t count) {
  bytes_ += count;
  tracker_.BytesRead(count);
  Tick(now_());
}

void ProgressLine::EntryDone() {
  tracker_.EntryDone();
  Tick(now_());
}

void ProgressLine::LongFile(std::optional<std::uint64_t> size) {
  tracker_.LongFile(size);
}

void ProgressLine::Tick(Clock::time_point now) {
  if (!pace_.Due(now - start_)) return;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // The mean over the whole run so far, not the speed of the current file.
  const double bytesPerSecond = static_cast<double>(bytes_) / seconds;
  const RunPosition position = tracker_.Position();
  char speed[32];
  std::snprintf(speed, sizeof speed, ", %.1f MiB/s", bytesPerSecond / (1 << 20));
  std::string text = PositionText(position) + speed;
  // A file may grow while it is read; without this check the unsigned subtraction would wrap to a
  // huge time.
  if (position.size && *position.size > position.read && bytesPerSecond > 0) {
    text +=
        ", " + TimeLeftText(static_cast<double>(*position.size - position.read) / bytesPerSecond);
  }
  std::string line(1, '\r');
  line += text;
  // Blanks over what is left of a longer line drawn before.
  if (shownWidth_ > text.size()) line.append(shownWidth_ - text.size(), ' ');
  terminal_.Write(line);
  // Keeps the widest text since the last Hide: after 40 characters and then 30, ten blanks are
  // added and the width stays 40.
  shownWidth_ = std::max(shownWidth_, text.size());
}

void ProgressLine::Hide() {
  // With nothing drawn nothing is written, so Hide may be called repeatedly.
  if (shownWidth_ == 0) return;
  std::string blank(1, '\r');
  blank.append(shownWidth_, ' ').push_back('\r');
  terminal_.Write(blank);
  shownWidth_ = 0;
  pace_.Again();
}

}  // namespace sumvane
