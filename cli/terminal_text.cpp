/*
 * Makes text fit to show on a terminal by spelling out control characters, and applies that to
 * names only when the sink is a terminal.
 */
#include "cli/terminal_text.h"

#include <cstdio>

#include "cli/output_text.h"

namespace sumvane {

std::string EscapedForTerminal(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char escape[8];
    // Line feed and tab are escaped too, so a name stays on one line: 0x0A becomes \x0A.
    if (byte < 0x20 || byte == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else if (byte == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // U+0080 to U+009F, spelt C2 80 to C2 9F.
      std::snprintf(escape, sizeof escape, "\\u00%02X", static_cast<unsigned char>(utf8[++i]));
      shown += escape;
    } else {
      shown += utf8[i];
    }
  }
  return shown;
}

std::string ShownText(const TextSink& sink, std::u16string_view name) {
  std::string text = OutputText(name);
  return sink.IsTerminal() ? EscapedForTerminal(text) : text;
}

}  // namespace sumvane
