#include "cli/win32/replacement_file.h"

#include <algorithm>
#include <string>

#include "cli/win32/file_handle.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"

namespace sumvane {
namespace {

Path Decimal(unsigned long number) {
  const std::string digits = std::to_string(number);
  return Path(digits.begin(), digits.end());
}

}  // namespace

DWORD AttributesKeptFrom(DWORD oldAttributes) {
  constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  return (oldAttributes & Kept) | FILE_ATTRIBUTE_NORMAL;
}

std::unique_ptr<Win32ReplacementFile> Win32ReplacementFile::Create(
    PathView finalPath, SystemFolderView view, std::optional<FileStamp> expected) {
  const SystemFolderRedirectionPause pause(view);
  // The process's number keeps two runs apart; a name left by a run that was killed is
  // stepped over.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    Path name =
        Path(finalPath) + u"." + Decimal(GetCurrentProcessId()) + u"-" + Decimal(attempt) + u".tmp";
    const HANDLE file = CreateFileW(Win32PathArgument(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      return std::unique_ptr<Win32ReplacementFile>(
          new Win32ReplacementFile(finalPath, std::move(name), file, view, expected));
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return nullptr;
  }
  return nullptr;
}

Win32ReplacementFile::Win32ReplacementFile(PathView path, Path temporary, HANDLE file,
                                           SystemFolderView view, std::optional<FileStamp> expected)
    : path_(path),
      temporary_(std::move(temporary)),
      file_(file),
      view_(view),
      expected_(expected) {}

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

ReplaceOutcome Win32ReplacementFile::TakeThePlaceOf(DWORD oldAttributes) {
  const Win32PathArgument path(path_);
  const Win32PathArgument temporary(temporary_);
  if (oldAttributes == INVALID_FILE_ATTRIBUTES) {
    // A new file: a name taken meanwhile is another's file, never replaced.
    if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return ReplaceOutcome::Done;
    }
    const DWORD error = GetLastError();
    return expected_ && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
               ? ReplaceOutcome::Changed
               : ReplaceOutcome::Failed;
  }
  SetFileAttributesW(temporary.c_str(), AttributesKeptFrom(oldAttributes));
  if (ReplaceFileW(path.c_str(), temporary.c_str(), nullptr, 0, nullptr, nullptr)) {
    // ReplaceFileW has no writing through of its own: the file's new entry is flushed here.
    const FileHandle replaced(CreateFileW(path.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
    if (replaced.IsOpen()) FlushFileBuffers(replaced.get());
    return ReplaceOutcome::Done;
  }
  // The old file is gone and the new one kept its own name: it is the only content left, so it
  // is moved into place, or else left where it is.
  if (GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT) return ReplaceOutcome::Failed;
  if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return ReplaceOutcome::Done;
  }
  temporary_.clear();
  return ReplaceOutcome::Failed;
}

ReplaceOutcome Win32ReplacementFile::Commit() {
  // On the disk before its name: a crash after the move must not leave an empty file there.
  const bool open = file_ != INVALID_HANDLE_VALUE;
  const bool flushed = open && FlushFileBuffers(file_);
  const bool closed = open && CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  if (!flushed || !closed) return ReplaceOutcome::Failed;
  const SystemFolderRedirectionPause pause(view_);
  const Win32PathArgument path(path_);
  if (expected_ && FileStamp::OfPath(path.c_str()) != *expected_) return ReplaceOutcome::Changed;
  const ReplaceOutcome outcome = TakeThePlaceOf(GetFileAttributesW(path.c_str()));
  if (outcome == ReplaceOutcome::Done) temporary_.clear();
  return outcome;
}

}  // namespace sumvane
