#include "cli/win32/replacement_file.h"

#include <algorithm>
#include <string>

#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"

namespace sumvane {
namespace {

Path Decimal(unsigned long number) {
  const std::string digits = std::to_string(number);
  return Path(digits.begin(), digits.end());
}

}  // namespace

std::unique_ptr<Win32ReplacementFile> Win32ReplacementFile::Create(PathView path,
                                                                   SystemFolderView view) {
  const SystemFolderRedirectionPause pause(view);
  // The process's number keeps two runs apart; a name left by a run that was killed is
  // stepped over.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    Path name =
        Path(path) + u"." + Decimal(GetCurrentProcessId()) + u"-" + Decimal(attempt) + u".tmp";
    const HANDLE file = CreateFileW(Win32PathArgument(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      return std::unique_ptr<Win32ReplacementFile>(
          new Win32ReplacementFile(path, std::move(name), file, view));
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return nullptr;
  }
  return nullptr;
}

Win32ReplacementFile::Win32ReplacementFile(PathView path, Path temporary, HANDLE file,
                                           SystemFolderView view)
    : path_(path), temporary_(std::move(temporary)), file_(file), view_(view) {}

Win32ReplacementFile::~Win32ReplacementFile() {
  Close();
  if (!temporary_.empty()) {
    const SystemFolderRedirectionPause pause(view_);
    DeleteFileW(Win32PathArgument(temporary_).c_str());
  }
}

void Win32ReplacementFile::Close() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

bool Win32ReplacementFile::Write(std::string_view bytes) {
  while (file_ != INVALID_HANDLE_VALUE && !bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return file_ != INVALID_HANDLE_VALUE;
}

bool Win32ReplacementFile::Commit() {
  // On the disk before its name: a crash after the move must not leave an empty file there.
  const bool open = file_ != INVALID_HANDLE_VALUE;
  const bool flushed = open && FlushFileBuffers(file_);
  const bool closed = open && CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  const SystemFolderRedirectionPause pause(view_);
  if (!flushed || !closed ||
      !MoveFileExW(Win32PathArgument(temporary_).c_str(), Win32PathArgument(path_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace sumvane
