#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace sumvane {
namespace {

constexpr auto QuietTime = std::chrono::seconds(1);
constexpr auto RedrawInterval = std::chrono::milliseconds(250);

}  // namespace

ProgressLine::ProgressLine(TextSink& terminal, std::size_t entries, Clock::time_point start)
    : terminal_(terminal), entries_(entries), start_(start) {}

void ProgressLine::BytesRead(std::size_t count) {
  bytes_ += count;
  Tick(Clock::now());
}

void ProgressLine::EntryDone() {
  ++entriesDone_;
  Tick(Clock::now());
}

void ProgressLine::Tick(Clock::time_point now) {
  if (now - start_ < QuietTime || (shownWidth_ > 0 && now - lastDrawn_ < RedrawInterval)) return;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  char text[96];
  const int length = std::snprintf(text, sizeof text, "%zu/%zu files, %.1f MiB/s", entriesDone_,
                                   entries_, static_cast<double>(bytes_) / seconds / (1 << 20));
  const std::size_t width = static_cast<std::size_t>(std::max(length, 0));
  std::string line(1, '\r');
  line.append(text, width);
  // Blanks over what is left of a longer line drawn before.
  if (shownWidth_ > width) line.append(shownWidth_ - width, ' ');
  terminal_.Write(line);
  shownWidth_ = std::max(shownWidth_, width);
  lastDrawn_ = now;
}

void ProgressLine::Hide() {
  if (shownWidth_ == 0) return;
  std::string blank(1, '\r');
  blank.append(shownWidth_, ' ').push_back('\r');
  terminal_.Write(blank);
  shownWidth_ = 0;
}

}  // namespace sumvane
