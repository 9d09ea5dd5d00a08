/*
 * Takes a listed line's bytes as UTF-8, refusing none.
 */
#include "cli/path_list_file.h"

#include "platform/utf.h"

namespace sumvane {

std::optional<Path> PathOfLine(std::string_view line) {
  return Utf8ToUtf16(line);
}

}  // namespace sumvane
