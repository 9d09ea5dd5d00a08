/*
 * Gathers encoded lines and writes them in larger pieces to a pipe or file, but at the end of each
 * update to a terminal. Writing waits for EndUpdate or Flush, so Append alone does not split an
 * update.
 */
#include "cli/stream_output_lines.h"

#include <utility>

#include "cli/output_text.h"
#include "cli/terminal_text.h"

namespace sumvane {

StreamOutputLines::StreamOutputLines(TextSink& stream, std::string_view lineEnd,
                                     ProgressLine* progress, RunClockSource now)
    : stream_(stream),
      lineEnd_(lineEnd),
      progress_(progress),
      terminal_(stream.IsTerminal()),
      now_(std::move(now)),
      start_(now_()) {}

void StreamOutputLines::Append(std::u16string_view line) {
  // A person reads a terminal: a name's control characters are shown, not obeyed.
  pending_.append(terminal_ ? EscapedForTerminal(OutputText(line)) : OutputText(line))
      .append(lineEnd_);
}

void StreamOutputLines::EndUpdate() {
  if (terminal_ || pending_.size() >= GatheredBytes || gathered_.DueAt(now_() - start_)) {
    Flush();
  }
}

bool StreamOutputLines::Flush() {
  if (!pending_.empty()) {
    // The progress line shares this terminal and must be wiped before the text lands on it.
    if (progress_ && terminal_) progress_->Hide();
    // One failed write makes this and every later Flush return false; its text is dropped, not
    // tried again.
    if (!stream_.Write(pending_)) failed_ = true;
    pending_.clear();
  }
  gathered_.Turned(now_() - start_);
  return !failed_;
}

}  // namespace sumvane
