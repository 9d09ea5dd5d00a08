#pragma once

#include <string>
#include <string_view>

#include "cli/text_sink.h"
#include "platform/path.h"

namespace sumvane {

// UTF-8 text with its control characters (C0, DEL and C1) spelt as \xHH, or \u00HH for C1, so
// that a name holding ESC cannot drive the terminal it is shown on.
std::string EscapedForTerminal(std::string_view utf8);

// A name as `sink` shows it: escaped on a terminal, which a person reads; byte for byte
// (OutputText) in a file or a pipe, which a program reads.
std::string ShownText(const TextSink& sink, std::u16string_view name);

}  // namespace sumvane
