#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "cli/progress_line.h"
#include "cli/run_clock.h"
#include "cli/text_sink.h"
#include "core/interval_pace.h"
#include "core/output_lines.h"

namespace sumvane {

// The report's lines written to a stream as UTF-8, each followed by `lineEnd`. The stream starts
// empty, so every line is simply followed by its end. Blocks are gathered and written in large
// pieces, since one write per file would cost more than reading a small file; a terminal gets
// every block at once, and a pipe at least every GatheredTime, on `now`'s clock.
class StreamOutputLines final : public OutputLines {
 public:
  static constexpr std::size_t GatheredBytes = 64 * 1024;
  static constexpr std::chrono::milliseconds GatheredTime{100};

  StreamOutputLines(TextSink& stream, std::string_view lineEnd, ProgressLine* progress = nullptr,
                    RunClockSource now = &RunClock::now);
  ~StreamOutputLines() override { Flush(); }
  StreamOutputLines(const StreamOutputLines&) = delete;
  StreamOutputLines& operator=(const StreamOutputLines&) = delete;

  void Append(std::u16string_view line) override;
  void BeginUpdate() override {}
  void EndUpdate() override;

  // Writes what is gathered; false once any write has failed.
  bool Flush();

 private:
  TextSink& stream_;
  std::string lineEnd_;
  ProgressLine* progress_;  // shares the terminal: wiped before a block goes there
  const bool terminal_;
  std::string pending_;
  RunClockSource now_;
  RunClock::time_point start_;
  // The first time a block is due after GatheredTime, as each after the last write.
  IntervalPace gathered_{GatheredTime, GatheredTime};
  bool failed_ = false;
};

}  // namespace sumvane
