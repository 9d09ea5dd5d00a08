#include "platform/win32/system_library.h"

#include <string>

namespace sumvane {
namespace {

// From Windows 8 on, and on Windows 7 with KB2533623; without that update LoadLibraryExW refuses
// the flag as an invalid parameter.
constexpr DWORD SearchSystemFolderOnly = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

// Without the flag: by the library's full path in the system folder, its own dependencies looked
// up from there too rather than from the program's folder.
HMODULE LoadByFullPath(const wchar_t* fileName) {
  const UINT length = GetSystemDirectoryW(nullptr, 0);
  if (length == 0) return nullptr;
  std::wstring path(length, L'\0');
  const UINT written = GetSystemDirectoryW(path.data(), length);
  if (written == 0 || written >= length) return nullptr;
  path.resize(written);
  path += L'\\';
  path += fileName;
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadFromSystemFolder(const wchar_t* fileName) {
  if (HMODULE module = LoadLibraryExW(fileName, nullptr, SearchSystemFolderOnly)) return module;
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  return LoadByFullPath(fileName);
}

}  // namespace

SystemLibrary::SystemLibrary(const wchar_t* fileName) : module_(LoadFromSystemFolder(fileName)) {}

SystemLibrary::~SystemLibrary() {
  if (module_) FreeLibrary(module_);
}

}  // namespace sumvane
