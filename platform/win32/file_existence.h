#pragma once

#include <windows.h>

#include <optional>

namespace sumvane {

// The Win32 calls the existence test makes. Tests answer them with a fake for what no file
// system under test produces on demand: a link whose target someone holds, attributes that
// cannot be read.
class FileExistenceCalls {
 public:
  virtual ~FileExistenceCalls() = default;
  // GetFileAttributesW: the attributes, or INVALID_FILE_ATTRIBUTES with the error in `error`.
  virtual DWORD Attributes(const wchar_t* path, DWORD& error) const = 0;
  // Opens the entry for reading as the checksum does and closes it again: ERROR_SUCCESS, or
  // why it would not open.
  virtual DWORD OpenForReadingError(const wchar_t* path) const = 0;
  // FindFirstFileW: the attributes of the entry the directory search finds, if any.
  virtual std::optional<DWORD> SearchAttributes(const wchar_t* path) const = 0;
};

// The calls themselves.
class Win32FileExistenceCalls final : public FileExistenceCalls {
 public:
  DWORD Attributes(const wchar_t* path, DWORD& error) const override;
  DWORD OpenForReadingError(const wchar_t* path) const override;
  std::optional<DWORD> SearchAttributes(const wchar_t* path) const override;
};

// The existence test on a path ready for the Win32 calls (see NativeFileSystem::IsExistingFile).
bool IsExistingFile(const FileExistenceCalls& calls, const wchar_t* path);

// Opens `path` for reading while letting others read and write it.
HANDLE OpenSharedForReading(const wchar_t* path);

}  // namespace sumvane
