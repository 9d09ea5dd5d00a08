#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/path.h"

namespace sumvane::widgets {

// The `count` names of a shell's DROPFILES block, `block` being the whole of the handle's
// memory (GlobalSize), read in one pass: UTF-16 names when the block says so, else names in the
// ANSI code page, converted as DragQueryFileW converts what DragQueryFileA gives. None when the
// block is not of that shape: a header cut short, names outside the block or ending past it, no
// empty name closing the list within it, or a number of names other than `count`. No byte
// outside `block` is read.
std::optional<std::vector<Path>> ReadDropFileNames(std::span<const std::byte> block, UINT count);

}  // namespace sumvane::widgets
