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
  textLength_ = text.size();
}

void ContainerLines::Append(std::u16string_view line) {
  AppendLine(held_, line);
  if (batchDepth_ == 0) ShowIfDue(now_());
}

void ContainerLines::EndUpdate() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) ShowIfDue(now_());
}

void ContainerLines::ShowIfDue(TickClock::time_point now) {
  if (batchDepth_ != 0) return;
  if (Holding() && pace_.Due(now, held_.size() - shownLength_)) {
    ShowSlice();
  } else if (drawPending_ && pace_.DrawDue(now)) {
    Draw();
  }
}

void ContainerLines::ShowSlice() {
  if (!Holding()) return;
  // Cut after a line's end: each slice is whole lines, its pairs of surrogates and its CR LF
  // together, and a line longer than a slice goes whole.
  const std::size_t limit = shownLength_ + pace_.SliceLength();
  std::size_t end = held_.size();
  if (limit < end) {
    const std::size_t before = held_.rfind(u'\n', limit - 1);
    const std::size_t after = held_.find(u'\n', limit);
    if (before != std::u16string::npos && before >= shownLength_) {
      end = before + 1;
    } else if (after != std::u16string::npos) {
      end = after + 1;
    }
  }
  if (end == held_.size()) {
    HandOverAll();
  } else {
    HandOver(held_.substr(shownLength_, end - shownLength_), end);
  }
  if (pace_.DrawDue(now_())) Draw();
}

void ContainerLines::Show() noexcept {
  HandOverAll();
  if (drawPending_) Draw();
}

void ContainerLines::HandOverAll() noexcept {
  if (!Holding()) return;
  // In place, so that showing cannot fail for want of memory.
  held_.erase(0, shownLength_);
  shownLength_ = 0;
  HandOver(held_, held_.size());
}

void ContainerLines::HandOver(const std::u16string& text, std::size_t end) noexcept {
  const auto start = now_();
  container_.AppendAtEnd(text);
  textLength_ += text.size();
  drawPending_ = true;
  pace_.HandedOver(start, now_(), text.size(), textLength_);
  const std::size_t kept = std::min(end, EndLength);
  held_.erase(0, end - kept);
  shownLength_ = kept;
}

void ContainerLines::Draw() noexcept {
  const auto start = now_();
  container_.Redraw();
  pace_.Drawn(start, now_());
  drawPending_ = false;
}

}  // namespace sumvane
