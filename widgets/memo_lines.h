#pragma once

#include <string>

#include "core/output_lines.h"

namespace sumvane::widgets {

class Control;

// The lines of a multi-line edit control, appended at its end without reading its whole text,
// which may be megabytes long.
class MemoLines final : public OutputLines {
 public:
  explicit MemoLines(const Control& edit) : edit_(edit) {}

  // Within a batch the lines are gathered and reach the control at the batch's end.
  void Append(std::u16string_view line) override;
  // Holds back drawing until the outermost EndUpdate, which redraws the control.
  void BeginUpdate() override;
  void EndUpdate() override;

 private:
  bool LastLineIsEmpty() const;
  void WriteAtEnd(const std::u16string& addition);

  const Control& edit_;
  int updateDepth_ = 0;
  // What the current batch appends, written with one replacement at its end. Every message
  // that finds or changes a place in the control takes time in proportion to the lines it
  // holds (Wine walks them all): one replacement per block, not four messages per line.
  std::u16string pending_;
};

}  // namespace sumvane::widgets
