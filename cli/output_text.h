#pragma once

#include <string>
#include <string_view>

namespace sumvane {

// A name, or a line that holds one, as the UTF-8 that goes to standard output or error.
// POSIX: the lossless form, so a name that is not UTF-8 comes out as the very bytes that
// name the file. Windows: a name is UTF-16, and a lone surrogate in it is part of the name,
// no escaped byte; it is written as U+FFFD, so that the output is always valid UTF-8.
std::string OutputText(std::u16string_view text);

// How the platform's text files end a line: CR LF on Windows, LF elsewhere.
extern const std::string_view NativeLineEnd;

}  // namespace sumvane
