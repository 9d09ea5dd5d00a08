#include "core/output_lines.h"

namespace sumvane {
namespace {

// The append rule's one question: whether a line added to `text` goes straight after it (the
// text is empty or ends in CR LF) rather than after a CR LF of its own.
bool LineFollowsDirectly(std::u16string_view text) {
  return text.empty() || text.ends_with(LineBreak);
}

}  // namespace

void AppendLine(std::u16string& text, std::u16string_view line) {
  if (LineFollowsDirectly(text)) {
    text.append(line).append(LineBreak);
  } else {
    text.append(LineBreak).append(line);
  }
}

}  // namespace sumvane
