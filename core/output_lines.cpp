#include "core/output_lines.h"

namespace sumvane {

void AppendLine(std::u16string& text, std::u16string_view line) {
  if (text.empty() || text.ends_with(LineBreak)) {
    text.append(line).append(LineBreak);
  } else {
    text.append(LineBreak).append(line);
  }
}

}  // namespace sumvane
