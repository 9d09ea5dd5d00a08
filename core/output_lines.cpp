/*
 * Appends to a string, whose end tells which order the rule takes.
 */
#include "core/output_lines.h"

namespace sumvane {

void AppendLine(std::u16string& text, std::u16string_view line) {
  AppendLineTo(text, text.empty() || text.ends_with(LineBreak), line, LineBreak);
}

}  // namespace sumvane
