#pragma once

#include "platform/path.h"

namespace sumvane {

// The full path that Windows makes of `path`: relative to the current folder, "/" turned into
// "\", "." and ".." resolved. The path itself when the system makes none, as for an empty name.
Path FullPathOf(PathView path);

}  // namespace sumvane
