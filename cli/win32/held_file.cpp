#include "cli/win32/held_file.h"

#include <thread>

#include "cli/win32/replacement_file.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"

namespace sumvane {
namespace {

// Past the end of any file that is read whole, and below the largest offset Windows takes.
bool LockFarByte(HANDLE file) {
  OVERLAPPED at{};
  at.Offset = 0xFFFFFFFE;
  at.OffsetHigh = 0x7FFFFFFF;
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

}  // namespace

HeldBytes Win32HeldFile::Hold(PathView path, SystemFolderView view,
                              std::chrono::milliseconds wait) {
  const SystemFolderRedirectionPause pause(view);
  const std::optional<Path> finalPath = FollowLinks(path);
  if (!finalPath) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
  const Win32PathArgument name(*finalPath);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool lookedAgain = false;
  for (;;) {
    FileHandle file(CreateFileW(name.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.IsOpen()) {
      const DWORD error = GetLastError();
      if (error == ERROR_CANT_RESOLVE_FILENAME) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
      if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return HeldBytes::Refused(ReplaceOutcome::Failed);
      }
      // Wine's ReplaceFileW takes the old file away before the new one has its name: a name
      // found empty is looked at once more before it counts as data not there yet.
      if (!lookedAgain) {
        lookedAgain = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      HeldBytes missing;
      missing.read.outcome = FileBytes::Outcome::Missing;
      missing.hold.reset(new Win32HeldFile(*finalPath, std::move(file), FileStamp{}, view));
      return missing;
    }
    if (!GetFileInformationByHandle(file.get(), &info))
      return HeldBytes::Refused(ReplaceOutcome::Failed);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
      return HeldBytes::Refused(ReplaceOutcome::ReadOnly);
    // A file system without locks holds nothing, and the check at the replacement is all. The
    // holder before may have put its new file in place while this one waited on the old:
    // then the name is opened again, as it is after every wait.
    const bool locked = LockFarByte(file.get()) || GetLastError() != ERROR_LOCK_VIOLATION;
    if (!locked || FileStamp::OfPath(name.c_str()) != FileStamp::Of(info)) {
      if (std::chrono::steady_clock::now() >= deadline)
        return HeldBytes::Refused(ReplaceOutcome::Busy);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    HeldBytes held;
    held.read = ReadAll(file.get());
    if (held.read.outcome != FileBytes::Outcome::Read ||
        !GetFileInformationByHandle(file.get(), &info)) {
      return HeldBytes::Refused(ReplaceOutcome::Failed);
    }
    held.hold.reset(new Win32HeldFile(*finalPath, std::move(file), FileStamp::Of(info), view));
    return held;
  }
}

Win32HeldFile::Win32HeldFile(Path path, FileHandle file, FileStamp read, SystemFolderView view)
    : path_(std::move(path)), file_(std::move(file)), read_(read), view_(view) {}

Replacement Win32HeldFile::Replace() {
  Replacement made;
  made.file = Win32ReplacementFile::Create(path_, view_, read_);
  made.outcome = made.file ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
  return made;
}

}  // namespace sumvane
