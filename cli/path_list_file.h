#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace sumvane {

// The paths of --files-from: one a line, LF or CR LF, in UTF-8 with or without a byte-order
// mark at the start; empty lines skipped; no quoting, so that any name fits as it is.
struct PathListFile {
  std::vector<Path> paths;
  std::size_t invalidLine = 0;  // the first line (from 1) that names no path; 0 when none
};

PathListFile ParsePathList(std::string_view text);

// One line as a path. POSIX: a name is bytes, so any line names one, in the lossless form.
// Windows: a name is UTF-16, so a line that is not valid UTF-8 names none: nothing.
std::optional<Path> PathOfLine(std::string_view line);

}  // namespace sumvane
