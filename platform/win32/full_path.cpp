/*
 * Sizes a buffer with one GetFullPathNameW call, then fills it with a second.
 */
#include "platform/full_path.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace sumvane {

FullPathMaker::FullPathMaker() = default;

Path FullPathMaker::FullPathOf(PathView path) const {
  const Path terminated(path);
  Path full(GetFullPathNameW(WideCString(terminated), 0, nullptr, nullptr), u'\0');
  const DWORD length = GetFullPathNameW(WideCString(terminated), static_cast<DWORD>(full.size()),
                                        WideBuffer(full), nullptr);
  // On success the length leaves out the NUL, so one that reaches the buffer's size means the text
  // did not fit.
  if (length == 0 || length >= full.size()) return terminated;
  full.resize(length);
  return full;
}

}  // namespace sumvane
