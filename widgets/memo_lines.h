#pragma once

#include <windows.h>

#include <chrono>
#include <string>

#include "core/output_lines.h"

namespace sumvane::widgets {

class Control;

// The lines of a multi-line edit control, appended at its end by the append rule applied to the
// control's text.
//
// The edit control's cost per change grows with the length of its text, so a run of many small
// files, one batch each, would cost time quadratic in the report's length. Finished batches are
// therefore held back and reach the control together, at most ShowInterval after the first of
// them, in one replacement. Nothing can see the control without them: every message the control
// receives shows them first (Memo calls Flush), and a message posted at the end of a batch shows
// them as soon as the program waits for input again.
class MemoLines final : public OutputLines {
 public:
  static constexpr UINT FlushMessage = WM_APP + 0x4D;
  static constexpr std::chrono::milliseconds ShowInterval{50};

  explicit MemoLines(const Control& edit) : edit_(edit) {}

  void Append(std::u16string_view line) override;
  void BeginUpdate() override { ++updateDepth_; }
  void EndUpdate() override;

  // Hands every held-back line to the control and redraws it.
  void Flush();
  // Flushes once the held-back lines have waited ShowInterval; cheap enough to call often.
  void FlushIfDue();
  // The control received the message posted at the end of a batch.
  void OnFlushMessage();

 private:
  bool NextLineFollowsDirectly() const;
  void AddAtEnd(const std::u16string& text);

  const Control& edit_;
  int updateDepth_ = 0;
  std::u16string pending_;
  bool flushPosted_ = false;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace sumvane::widgets
