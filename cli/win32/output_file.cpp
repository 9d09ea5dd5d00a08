#include "cli/output_file.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"

namespace sumvane {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

Path Decimal(unsigned long number) {
  const std::string digits = std::to_string(number);
  return Path(digits.begin(), digits.end());
}

}  // namespace

OutputFile::OutputFile(PathView path) : path_(path) {
  const SystemFolderRedirectionPause pause(true);  // names from the command line or a list
  // The process's number keeps two runs apart; a name left by a run that was killed is
  // stepped over.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    Path name = path_ + u"." + Decimal(GetCurrentProcessId()) + u"-" + Decimal(attempt) + u".tmp";
    const HANDLE file = CreateFileW(Win32PathArgument(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(file);
      temporary_ = std::move(name);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return;
  }
}

OutputFile::~OutputFile() {
  if (!temporary_.empty()) {
    Close();
    const SystemFolderRedirectionPause pause(true);  // names from the command line or a list
    DeleteFileW(Win32PathArgument(temporary_).c_str());
  }
}

void OutputFile::Close() {
  if (IsOpen()) CloseHandle(AsHandle(handle_));
  handle_ = NoHandle;
}

bool OutputFile::Write(std::string_view utf8) {
  while (IsOpen() && !utf8.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), 1 << 20));
    if (!WriteFile(AsHandle(handle_), utf8.data(), chunk, &written, nullptr) || written == 0) {
      return false;
    }
    utf8.remove_prefix(written);
  }
  return IsOpen();
}

bool OutputFile::Commit() {
  // On the disk before its name: a crash after the move must not leave an empty file there.
  const bool flushed = IsOpen() && FlushFileBuffers(AsHandle(handle_));
  const bool closed = IsOpen() && CloseHandle(AsHandle(handle_));
  handle_ = NoHandle;
  const SystemFolderRedirectionPause pause(true);  // names from the command line or a list
  if (!flushed || !closed ||
      !MoveFileExW(Win32PathArgument(temporary_).c_str(), Win32PathArgument(path_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace sumvane
