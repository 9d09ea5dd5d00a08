#include "platform/native_file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"

namespace sumvane {
namespace {

HANDLE OpenSharedForReading(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A link counts when its target opens for reading, or is there but held by someone else.
bool LinkTargetIsReadable(const wchar_t* path) {
  const HANDLE file = OpenSharedForReading(path);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return true;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// For an entry whose attributes cannot be read, as a file another process holds locked:
// the directory listing still knows it.
bool DirectorySearchFindsFile(const wchar_t* path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return !IsFolder(found.dwFileAttributes);
}

}  // namespace

bool NativeFileSystem::IsExistingFile(PathView path) const {
  const SystemFolderRedirectionPause pause;
  const Win32PathArgument argument(path);
  const DWORD attributes = GetFileAttributesW(argument.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
        return false;
      default:
        return DirectorySearchFindsFile(argument.c_str());
    }
  }
  if (IsFolder(attributes)) return false;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return LinkTargetIsReadable(argument.c_str());
  return true;
}

FileSystem::Handle NativeFileSystem::OpenForReading(PathView path) {
  const SystemFolderRedirectionPause pause;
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

std::optional<std::uint64_t> NativeFileSystem::SizeOf(Handle file) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(reinterpret_cast<HANDLE>(file), &size) || size.QuadPart < 0) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::ptrdiff_t NativeFileSystem::ReadAt(Handle file, std::uint64_t offset,
                                        std::span<std::uint8_t> buffer) {
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD delivered = 0;
  // On a handle opened for synchronous reads the call waits for its data; a read that starts
  // at or past the end fails with ERROR_HANDLE_EOF instead of delivering nothing.
  if (!ReadFile(reinterpret_cast<HANDLE>(file), buffer.data(), wanted, &delivered, &at)) {
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : ReadFailed;
  }
  return static_cast<std::ptrdiff_t>(delivered);
}

FileSystem::Handle NativeFileSystem::Reopen(Handle file) {
  return reinterpret_cast<Handle>(ReOpenFile(reinterpret_cast<HANDLE>(file), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, 0));
}

}  // namespace sumvane
