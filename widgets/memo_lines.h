#pragma once

#include <string>

#include "core/output_lines.h"

namespace sumvane::widgets {

class Control;

// The lines of a multi-line edit control, appended at its end without reading its whole text,
// which may be megabytes long. Lines appended within a batch reach the control together at
// its end, in one replacement: the control's own cost per change grows with its text.
class MemoLines final : public OutputLines {
 public:
  explicit MemoLines(const Control& edit) : edit_(edit) {}

  void Append(std::u16string_view line) override;
  // Holds back drawing until the outermost EndUpdate, which adds the batch's lines and
  // redraws the control.
  void BeginUpdate() override;
  void EndUpdate() override;

 private:
  bool LastLineIsEmpty() const;
  void AddAtEnd(const std::u16string& text);

  const Control& edit_;
  int updateDepth_ = 0;
  bool hiddenForUpdate_ = false;
  std::u16string pending_;
};

}  // namespace sumvane::widgets
