/*
 * Gives output its POSIX form: UTF-8 text and bare newlines.
 */
#include "cli/output_text.h"

#include "platform/utf.h"

namespace sumvane {

std::string OutputText(std::u16string_view text) {
  return Utf16ToUtf8(text);
}

const std::string_view NativeLineEnd = "\n";

}  // namespace sumvane
