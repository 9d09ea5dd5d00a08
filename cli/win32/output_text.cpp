/*
 * Turns UTF-16 text into valid UTF-8 for output, with CRLF line ends.
 */
#include "cli/output_text.h"

#include "platform/utf.h"

namespace sumvane {

std::string OutputText(std::u16string_view text) {
  return Utf16ToValidUtf8(text);
}

const std::string_view NativeLineEnd = "\r\n";

}  // namespace sumvane
