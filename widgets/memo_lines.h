#pragma once

#include "core/output_lines.h"

namespace sumvane::widgets {

class Control;

// The lines of a multi-line edit control, appended at its end without reading its whole text,
// which may be megabytes long.
class MemoLines final : public OutputLines {
 public:
  explicit MemoLines(const Control& edit) : edit_(edit) {}

  void Append(std::u16string_view line) override;
  // Holds back drawing until the outermost EndUpdate, which redraws the control.
  void BeginUpdate() override;
  void EndUpdate() override;

 private:
  bool LastLineIsEmpty() const;

  const Control& edit_;
  int updateDepth_ = 0;
};

}  // namespace sumvane::widgets
