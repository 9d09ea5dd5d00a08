#include "ui/container_lines.h"

#include <algorithm>
#include <utility>

namespace sumvane {
namespace {

// Enough of the end for the append rule: whether the text ends in CR LF.
constexpr std::size_t EndLength = LineBreak.size();

}  // namespace

ContainerLines::ContainerLines(widgets::Memo& container, TickSource now)
    : container_(container), now_(std::move(now)) {
  const std::u16string text = container_.Text();
  held_ = text.substr(text.size() - std::min(text.size(), EndLength));
  shownLength_ = held_.size();
}

void ContainerLines::Append(std::u16string_view line) {
  AppendLine(held_, line);
  if (batchDepth_ == 0) ShowIfDue(now_());
}

void ContainerLines::EndUpdate() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) ShowIfDue(now_());
}

void ContainerLines::ShowIfDue(HandOverPace::Clock::time_point now) {
  if (batchDepth_ == 0 && pace_.Due(now, held_.size() - shownLength_)) Show();
}

void ContainerLines::Show() noexcept {
  if (held_.size() == shownLength_) return;
  // In place, so that showing cannot fail for want of memory.
  held_.erase(0, shownLength_);
  const auto start = now_();
  container_.AppendAtEnd(held_);
  pace_.HandedOver(start, now_());
  held_.erase(0, held_.size() - std::min(held_.size(), EndLength));
  shownLength_ = held_.size();
}

}  // namespace sumvane
