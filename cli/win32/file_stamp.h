#pragma once

#include <windows.h>

#include <optional>

#include "platform/path.h"

namespace sumvane {

// What tells one state of a file from another: which file it is (its volume and index), its
// size and its last write.
struct FileStamp {
  bool exists = false;
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  DWORD sizeHigh = 0;
  DWORD sizeLow = 0;
  FILETIME written{};

  static FileStamp Of(const BY_HANDLE_FILE_INFORMATION& info);
  // Of what the path (ready for the Win32 calls) names now.
  static FileStamp OfPath(const wchar_t* path);
  bool operator==(const FileStamp& other) const;
};

// The file that `path` finally names, through the symbolic links and junctions on its way;
// where the last link names nothing, the name it holds. Nothing when the links lead round in a
// loop. Called with any redirection of the system folder paused.
std::optional<Path> FollowLinks(PathView path);

}  // namespace sumvane
