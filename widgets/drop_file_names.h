#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/path.h"

namespace sumvane::widgets {

// The `count` names of a shell's DROPFILES block, `block` being the whole of the handle's
// memory (GlobalSize), as WalkDropBlock reads them, names in the ANSI code page converted as
// DragQueryFileW converts what DragQueryFileA gives. None when the block is not of the shell's
// shape. No byte outside `block` is read.
std::optional<std::vector<Path>> ReadDropFileNames(std::span<const std::byte> block, UINT count);

}  // namespace sumvane::widgets
