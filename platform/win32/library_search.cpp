#include "platform/win32/library_search.h"

#include <windows.h>

namespace sumvane {
namespace {

constexpr DWORD SearchSystemFolderOnly = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

using SetDefaultDllDirectoriesCall = BOOL WINAPI(DWORD flags);

}  // namespace

bool LoadLibrariesFromTheSystemFolderOnly() {
  // Looked up rather than imported, so that a Windows 7 without the update still starts the
  // program. kernel32 is always loaded, and always from the system folder.
  const FARPROC found =
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
  if (!found) {
    // Takes at least the current folder out of the search; the program's own stays in it.
    SetDllDirectoryW(L"");
    return false;
  }
  const auto restrict =
      reinterpret_cast<SetDefaultDllDirectoriesCall*>(reinterpret_cast<void*>(found));
  return restrict(SearchSystemFolderOnly) != FALSE;
}

}  // namespace sumvane
