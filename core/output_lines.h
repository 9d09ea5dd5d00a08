#pragma once

#include <string>
#include <string_view>

namespace sumvane {

// The lines of the report's text, parted by CR LF. The report only ever appends.
class OutputLines {
 public:
  virtual ~OutputLines() = default;
  // When the text is empty or ends in CR LF, adds `line` and CR LF; otherwise CR LF and
  // `line`, so that text the user left without a line break keeps its last line.
  virtual void Append(std::u16string_view line) = 0;
  // Between these two the text may change without being shown; the end shows it.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
};

// One batch of changes, ended however the code inside it ends.
class OutputBatch {
 public:
  explicit OutputBatch(OutputLines& out) : out_(out) { out_.BeginUpdate(); }
  ~OutputBatch() { out_.EndUpdate(); }
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;

 private:
  OutputLines& out_;
};

inline constexpr std::u16string_view LineBreak = u"\r\n";

// The append rule on a text held as a string.
void AppendLine(std::u16string& text, std::u16string_view line);

// Output lines kept in a string, for runs with no window.
class TextOutputLines final : public OutputLines {
 public:
  explicit TextOutputLines(std::u16string text = {}) : text_(std::move(text)) {}
  void Append(std::u16string_view line) override { AppendLine(text_, line); }
  // A string shows every change at once.
  void BeginUpdate() override {}
  void EndUpdate() override {}

  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace sumvane
