#pragma once

#include <optional>

#include "platform/path.h"

namespace sumvane {

// Full paths as the shell or the Open dialog would deliver them, so that the name in a block
// is the file's own name. Links are not resolved: a link keeps its name.
// Windows: the full path that the system makes, relative to the current folder: "/" turned
// into "\", "." and ".." resolved. The path itself when the system makes none, as for an
// empty name, which then names nothing.
// POSIX: the current folder put in front of a relative path, "." and empty steps taken out;
// ".." stays, because after a link it need not lead back where it came from. A relative path
// stays as it was where the current folder cannot be told.
class FullPathMaker {
 public:
  // POSIX: asks for the current folder here, once for every path made from it, since the call
  // costs as much as checksumming a small file.
  FullPathMaker();

  Path FullPathOf(PathView path) const;

 private:
  // POSIX: the current folder, its steps taken out as from every path (empty for the root).
  // Windows keeps each drive's current folder itself, and this stays empty.
  std::optional<Path> currentFolder_;
};

}  // namespace sumvane
