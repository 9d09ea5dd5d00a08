#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/run_clock.h"
#include "cli/text_sink.h"
#include "core/interval_pace.h"
#include "core/run_listener.h"
#include "core/run_tracker.h"

namespace sumvane {

// A line on a terminal that shows how far a long run has come, as the window's panel does:
// which file of how many, how much of a large file is read of its size and the time it has left,
// and the reading speed. It appears once the run has taken a second, so that short runs stay
// quiet, is redrawn a few times a second, and is wiped by Hide (before other text goes to the
// same terminal) and at the end.
class ProgressLine final : public RunListener {
 public:
  using Clock = RunClock;
  // The run starts now, on `now`'s clock.
  ProgressLine(TextSink& terminal, std::size_t entries, RunClockSource now = &Clock::now);
  ~ProgressLine() override { Hide(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void BytesRead(std::size_t count) override;
  void EntryDone() override;
  void LongFile(std::optional<std::uint64_t> size) override;
  // Wipes the line; the next tick draws it again.
  void Hide();

  // Draws the line when it is due at `now`.
  void Tick(Clock::time_point now);

 private:
  TextSink& terminal_;
  RunTracker tracker_;
  std::uint64_t bytes_ = 0;  // of the whole run, for its speed
  RunClockSource now_;
  Clock::time_point start_;
  // Quiet for a second, so that short runs stay quiet; then a few times a second.
  IntervalPace pace_{std::chrono::seconds(1), std::chrono::milliseconds(250)};
  std::size_t shownWidth_ = 0;
};

}  // namespace sumvane
