/*
 * Turns one line of a list into a UTF-16 path, refusing invalid UTF-8.
 */
#include "cli/path_list_file.h"

#include "platform/utf.h"

namespace sumvane {

std::optional<Path> PathOfLine(std::string_view line) {
  if (!IsValidUtf8(line)) return std::nullopt;
  return Utf8ToUtf16(line);
}

}  // namespace sumvane
