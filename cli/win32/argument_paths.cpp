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

std::vector<Path> FullPathsOf(std::span<const Path> arguments) {
  std::vector<Path> full;
  full.reserve(arguments.size());
  for (const Path& argument : arguments) full.push_back(FullPathOf(argument));
  return full;
}

void NormalizeArgumentList(StringList& list) {
  NormalizeFileList(list);
}

}  // namespace sumvane
