#pragma once

#include <string>
#include <string_view>

#include "cli/output_text.h"
#include "cli/text_sink.h"
#include "platform/path.h"

namespace sumvane {

// "sumvane-cli: what: path", one line on standard error.
inline void Tell(TextSink& err, std::string_view what, PathView path) {
  err.Write("sumvane-cli: " + std::string(what) + ": " + OutputText(path) + "\n");
}

}  // namespace sumvane
