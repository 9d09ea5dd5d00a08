#pragma once

#include <cstddef>
#include <string>

#include "core/output_lines.h"
#include "ui/hand_over_pace.h"
#include "ui/tick_clock.h"
#include "widgets/memo.h"

namespace sumvane {

// The output lines of the text area for one report run. Lines are gathered here and handed to
// the area as one piece whenever the pace says so (after a block, or at a moment of a long read
// that the run tells), and whatever is left when the run ends is handed over then. The user cannot
// change the area while a run lasts (it takes no input before it is shown, and is read-only after),
// so its end needs reading only once.
class ContainerLines final : public OutputLines {
 public:
  explicit ContainerLines(widgets::Memo& container, TickSource now = &TickClock::now);
  ~ContainerLines() override { Show(); }
  ContainerLines(const ContainerLines&) = delete;
  ContainerLines& operator=(const ContainerLines&) = delete;

  void Append(std::u16string_view line) override;
  void BeginUpdate() override { ++batchDepth_; }
  void EndUpdate() override;

  // Hands the lines gathered so far to the area when they are due at `now`, a moment of the
  // run on the pace's clock.
  void ShowIfDue(HandOverPace::Clock::time_point now);
  // Hands every line gathered so far to the area.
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
};

}  // namespace sumvane
