#include "cli/argument_paths.h"

#include <windows.h>

#include "core/file_list.h"

namespace sumvane {

namespace {

Path FullPathOf(PathView argument) {
  const Path terminated(argument);
  const auto* wide = reinterpret_cast<const wchar_t*>(terminated.c_str());
  Path full(GetFullPathNameW(wide, 0, nullptr, nullptr), u'\0');
  const DWORD length = GetFullPathNameW(wide, static_cast<DWORD>(full.size()),
                                        reinterpret_cast<wchar_t*>(full.data()), nullptr);
  // A name the system cannot make full, such as an empty one, stays as it was and names nothing.
  if (length == 0 || length >= full.size()) return terminated;
  full.resize(length);
  return full;
}

}  // namespace

void MakeFullPaths(std::vector<Path>& paths) {
  for (Path& path : paths) path = FullPathOf(path);
}

StringList NormalFileListOf(std::vector<Path> paths) {
  StringList list;
  for (Path& path : paths) list.Add(std::move(path));
  NormalizeFileList(list);
  return list;
}

}  // namespace sumvane
