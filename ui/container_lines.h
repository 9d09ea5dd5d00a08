#pragma once

#include <cstddef>
#include <string>

#include "core/output_lines.h"
#include "ui/hand_over_pace.h"
#include "ui/tick_clock.h"
#include "widgets/memo.h"

namespace sumvane {

// The output lines of the text area for one report run. Lines are gathered here and handed to
// the area whenever the pace says so (after a block, or at a moment of a long read that the run
// tells), a slice of whole lines at a time, and what is left when the run ends is handed over
// then, in slices with the window's messages between them (ShowSlice) or at once (Show). The
// area is drawn anew on the pace too, and once all is handed over. The user cannot change the
// area while a run lasts (it takes no input before it is shown, and is read-only after), so its
// end needs reading only once.
class ContainerLines final : public OutputLines {
 public:
  explicit ContainerLines(widgets::Memo& container, TickSource now = &TickClock::now);
  ~ContainerLines() override { Show(); }
  ContainerLines(const ContainerLines&) = delete;
  ContainerLines& operator=(const ContainerLines&) = delete;

  void Append(std::u16string_view line) override;
  void BeginUpdate() override { ++batchDepth_; }
  void EndUpdate() override;

  // Hands a slice of the lines gathered so far to the area when they are due at `now`, a moment
  // of the run on the pace's clock, and draws the area when that is due.
  void ShowIfDue(TickClock::time_point now);
  // Whether lines are gathered that the area has not yet been given.
  bool Holding() const { return held_.size() > shownLength_; }
  // Hands the next slice of the lines gathered so far to the area.
  void ShowSlice();
  // Hands every line gathered so far to the area, and draws it.
  void Show() noexcept;

 private:
  widgets::Memo& container_;
  TickSource now_;
  HandOverPace pace_;
  int batchDepth_ = 0;
  // The area's last two characters, then the lines not yet handed over: the append rule asks
  // only how the text ends, and it is applied to this text as to the whole.
  std::u16string held_;
  std::size_t shownLength_ = 0;
  // The area's length, for the pace.
  std::size_t textLength_ = 0;
  // Whether the area holds text that it has not drawn.
  bool drawPending_ = false;

  // Hands held_[shownLength_, end) to the area, `text` being that very text.
  void HandOver(const std::u16string& text, std::size_t end) noexcept;
  void HandOverAll() noexcept;
  void Draw() noexcept;
};

}  // namespace sumvane
