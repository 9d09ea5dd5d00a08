#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/output_lines.h"

namespace sumvane::testing {

// Output lines kept in a string, with a count of the batches begun and ended, for tests that
// check how a run groups its changes.
class CountingOutputLines final : public OutputLines {
 public:
  explicit CountingOutputLines(std::u16string text = {}) : text_(std::move(text)) {}
  void Append(std::u16string_view line) override { AppendLine(text_, line); }
  void BeginUpdate() override { ++updatesBegun_; }
  void EndUpdate() override { ++updatesEnded_; }

  const std::u16string& Text() const { return text_; }
  int UpdatesBegun() const { return updatesBegun_; }
  int UpdatesEnded() const { return updatesEnded_; }

 private:
  std::u16string text_;
  int updatesBegun_ = 0;
  int updatesEnded_ = 0;
};

}  // namespace sumvane::testing
