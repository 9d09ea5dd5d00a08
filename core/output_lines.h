#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace sumvane {

// The lines of the report's text, parted by the output's line break: CR LF in the window and
// in a string (LineBreak), the line end asked for in a stream (StreamOutputLines). The report
// only ever appends.
class OutputLines {
 public:
  virtual ~OutputLines() = default;
  // Adds `line` by the append rule (AppendLineTo): when the text is empty or ends in its line
  // break, `line` and a line break; otherwise a line break and `line`, so that text the user
  // left without a line break keeps its last line.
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

// The append rule, for a text in any code units, known by whether it is empty or ends in a line
// break (`afterLineBreak`): adds to `out`, which follows that text, `line` and `lineBreak` in
// the rule's order. Returns whether the text then ends in a line break. The window's text and a
// data file's bytes both follow it.
template <typename Unit>
bool AppendLineTo(std::basic_string<Unit>& out, bool afterLineBreak,
                  std::type_identity_t<std::basic_string_view<Unit>> line,
                  std::type_identity_t<std::basic_string_view<Unit>> lineBreak) {
  if (afterLineBreak) {
    out.append(line).append(lineBreak);
    return true;
  }
  out.append(lineBreak).append(line);
  return line.empty();
}

// The append rule on a text held as a string, parted by LineBreak.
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
