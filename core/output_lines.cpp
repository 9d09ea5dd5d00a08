#include "core/output_lines.h"

namespace sumvane {

bool LineFollowsDirectly(std::u16string_view text) {
  return text.empty() || text.ends_with(LineBreak);
}

void AppendLine(std::u16string& text, std::u16string_view line) {
  if (LineFollowsDirectly(text)) {
    text.append(line).append(LineBreak);
  } else {
    text.append(LineBreak).append(line);
  }
}

}  // namespace sumvane
