#pragma once
// A drop handle as the shell makes one for WM_DROPFILES, for the tests and benchmarks that drop
// files on the window without a shell.

#include <windows.h>
// After windows.h, whose types it uses.
#include <shlobj.h>

#include <cstring>
#include <new>
#include <vector>

#include "platform/path.h"

namespace sumvane::testing {

// A drop handle naming `paths`: the wide names one after the other, each with its null. The
// receiver releases it.
inline HDROP MakeDropHandle(const std::vector<Path>& paths) {
  std::size_t characters = 1;
  for (const Path& p : paths) characters += p.size() + 1;
  const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
  if (!memory) throw std::bad_alloc();
  auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  auto* names = reinterpret_cast<char16_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES));
  for (const Path& p : paths) {
    std::memcpy(names, p.data(), p.size() * sizeof(char16_t));
    names += p.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

}  // namespace sumvane::testing
