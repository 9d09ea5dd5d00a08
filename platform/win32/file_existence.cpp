/*
 * Decides whether a path names an existing file, from its attributes first and by further calls
 * only where those do not settle it. Unreadable attributes lead to a directory search, a reparse
 * point to a trial open. The decision reaches the system only through the interface it is given.
 */
#include "platform/win32/file_existence.h"

namespace sumvane {
namespace {

bool IsFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

HANDLE OpenSharedForReading(const wchar_t* path) {
  // Without FILE_SHARE_DELETE, others cannot delete or rename the file while this handle is open.
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

DWORD Win32FileExistenceCalls::Attributes(const wchar_t* path, DWORD& error) const {
  const DWORD attributes = GetFileAttributesW(path);
  // The error is read at once, before another call can overwrite it.
  error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_SUCCESS;
  return attributes;
}

DWORD Win32FileExistenceCalls::OpenForReadingError(const wchar_t* path) const {
  const HANDLE file = OpenSharedForReading(path);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return ERROR_SUCCESS;
}

std::optional<DWORD> Win32FileExistenceCalls::SearchAttributes(const wchar_t* path) const {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(search);
  return found.dwFileAttributes;
}

bool IsExistingFile(const FileExistenceCalls& calls, const wchar_t* path) {
  DWORD error = ERROR_SUCCESS;
  const DWORD attributes = calls.Attributes(path, error);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    switch (error) {
      // These settle it without a search: a pattern such as *.txt fails with ERROR_INVALID_NAME,
      // where FindFirstFileW would match some other entry.
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
        return false;
      default: {
        // As for a file another process holds locked: the directory listing still knows it.
        const std::optional<DWORD> found = calls.SearchAttributes(path);
        return found && !IsFolder(*found);
      }
    }
  }
  // A link to a folder carries the directory attribute too, so it is refused here without being
  // opened.
  if (IsFolder(attributes)) return false;
  // A link counts when its target opens for reading, or is there but held by someone else.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    const DWORD openError = calls.OpenForReadingError(path);
    return openError == ERROR_SUCCESS || openError == ERROR_SHARING_VIOLATION;
  }
  return true;
}

}  // namespace sumvane
