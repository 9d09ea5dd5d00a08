#pragma once

#include <optional>
#include <vector>

#include "platform/path.h"

namespace sumvane {

// One entry of a folder, as the walk of -r and the patterns of Windows need it.
struct FolderEntry {
  // A link to a folder (a symbolic link, or on Windows also a junction) is no folder to the
  // walk: followed, it could lead in a loop or out of the tree.
  enum class Kind { File, Folder, LinkToFolder };
  Path name;
  Kind kind;
};

// The entries of `folder` (a full path), "." and ".." left out; anything that is not a folder
// or a link to one counts as a file. Nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(PathView folder);

// True when `path` names a folder, or a link to one.
bool IsFolder(PathView path);

// Windows, where the shell leaves patterns to the program: true when the last step of `path`
// holds "*" or "?". Elsewhere the shell has expanded them already, and this is always false.
bool IsPattern(PathView path);

// Windows: the entries whose names match the last step of the full path `pattern`, by the
// system's own matching (case-blind, hidden and system files included); empty when none
// matches or its folder does not exist, nothing when that folder cannot be read. Elsewhere it
// is never asked, and answers nothing.
std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern);

}  // namespace sumvane
