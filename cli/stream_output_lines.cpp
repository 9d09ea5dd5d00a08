#include "cli/stream_output_lines.h"

#include "cli/output_text.h"
#include "cli/terminal_text.h"

namespace sumvane {
namespace {

constexpr std::size_t GatheredBytes = 64 * 1024;
constexpr auto GatheredTime = std::chrono::milliseconds(100);

}  // namespace

StreamOutputLines::StreamOutputLines(TextSink& stream, std::string_view lineEnd,
                                     ProgressLine* progress)
    : stream_(stream),
      lineEnd_(lineEnd),
      progress_(progress),
      terminal_(stream.IsTerminal()),
      lastFlush_(std::chrono::steady_clock::now()) {}

void StreamOutputLines::Append(std::u16string_view line) {
  // A person reads a terminal: a name's control characters are shown, not obeyed.
  pending_.append(terminal_ ? EscapedForTerminal(OutputText(line)) : OutputText(line))
      .append(lineEnd_);
}

void StreamOutputLines::EndUpdate() {
  if (terminal_ || pending_.size() >= GatheredBytes ||
      std::chrono::steady_clock::now() - lastFlush_ >= GatheredTime) {
    Flush();
  }
}

bool StreamOutputLines::Flush() {
  if (!pending_.empty()) {
    if (progress_ && terminal_) progress_->Hide();
    if (!stream_.Write(pending_)) failed_ = true;
    pending_.clear();
  }
  lastFlush_ = std::chrono::steady_clock::now();
  return !failed_;
}

}  // namespace sumvane
