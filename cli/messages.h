#pragma once

#include <string>
#include <string_view>

#include "cli/terminal_text.h"
#include "cli/text_sink.h"
#include "platform/path.h"

namespace sumvane {

// Standard output would not take the report (a closed pipe, a full disk).
inline constexpr std::string_view OutputWriteFailed = "sumvane-cli: could not write the output\n";

// "sumvane-cli: what: path", one line on standard error; the path escaped on a terminal.
inline void Tell(TextSink& err, std::string_view what, PathView path) {
  err.Write("sumvane-cli: " + std::string(what) + ": " + ShownText(err, path) + "\n");
}

// Arguments that cannot be acted on: what is wrong and where to learn more. Returns the status
// of such a run, 2.
inline int WrongArguments(TextSink& err, std::string_view what) {
  err.Write("sumvane-cli: " + (err.IsTerminal() ? EscapedForTerminal(what) : std::string(what)) +
            "\nTry 'sumvane-cli --help' for more information.\n");
  return 2;
}

}  // namespace sumvane
