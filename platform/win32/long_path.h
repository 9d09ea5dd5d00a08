#pragma once

#include <string>

#include "platform/path.h"

namespace sumvane {

// A path the Win32 file calls accept at any length. While both it and its full path stay below
// MAX_PATH that is the path itself; from MAX_PATH on, the full path's extended-length form
// (\\?\C:\... or \\?\UNC\server\share\...), so that "." and ".." still mean what they meant.
class Win32PathArgument {
 public:
  explicit Win32PathArgument(PathView path);
  const wchar_t* c_str() const { return text_.c_str(); }

 private:
  std::wstring text_;
};

}  // namespace sumvane
