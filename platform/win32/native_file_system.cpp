#include "platform/native_file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/file_existence.h"
#include "platform/win32/long_path.h"

namespace sumvane {

bool NativeFileSystem::IsExistingFile(PathView path) const {
  return sumvane::IsExistingFile(Win32FileExistenceCalls(), Win32PathArgument(path).c_str());
}

FileSystem::Handle NativeFileSystem::OpenForReading(PathView path) {
  return reinterpret_cast<Handle>(OpenSharedForReading(Win32PathArgument(path).c_str()));
}

std::ptrdiff_t NativeFileSystem::Read(Handle file, std::span<std::uint8_t> buffer) {
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
  DWORD delivered = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(file), buffer.data(), wanted, &delivered, nullptr)) {
    return ReadFailed;
  }
  return static_cast<std::ptrdiff_t>(delivered);
}

void NativeFileSystem::Close(Handle file) {
  CloseHandle(reinterpret_cast<HANDLE>(file));
}

}  // namespace sumvane
