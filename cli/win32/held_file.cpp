#include "cli/win32/held_file.h"

#include <optional>

#include "cli/hold_wait.h"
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

// The calls of one try at the hold, on the file the name finally holds.
class Win32HoldCalls final : public HoldCalls {
 public:
  Win32HoldCalls(Path path, SystemFolderView view)
      : path_(std::move(path)), name_(path_), view_(view) {}

  std::optional<HeldBytes> Open() override {
    for (;;) {
      file_.reset();  // the last try's file closes before this one opens
      file_.emplace(CreateFileW(name_.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file_->IsOpen()) break;
      const DWORD error = GetLastError();
      if (error == ERROR_CANT_RESOLVE_FILENAME) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
      if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return HeldBytes::Refused(ReplaceOutcome::Failed);
      }
      // Wine's ReplaceFileW takes the old file away before the new one has its name: a name
      // found empty is looked at once more before it counts as data not there yet.
      if (!lookedAgain_) {
        lookedAgain_ = true;
        Pause(HoldRetryPause);
        continue;
      }
      HeldBytes missing;
      missing.read.outcome = FileBytes::Outcome::Missing;
      missing.hold.reset(new Win32HeldFile(path_, std::move(*file_), FileStamp{}, view_));
      return missing;
    }
    if (!GetFileInformationByHandle(file_->get(), &info_)) {
      return HeldBytes::Refused(ReplaceOutcome::Failed);
    }
    if (info_.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
      return HeldBytes::Refused(ReplaceOutcome::ReadOnly);
    }
    return std::nullopt;
  }

  bool TryLock() override {
    return LockFarByte(file_->get()) || GetLastError() != ERROR_LOCK_VIOLATION;
  }

  bool NameHoldsOpened() override {
    return FileStamp::OfPath(name_.c_str()) == FileStamp::Of(info_);
  }

  HeldBytes ReadHeld() override {
    HeldBytes held;
    held.read = ReadAll(file_->get());
    if (held.read.outcome != FileBytes::Outcome::Read ||
        !GetFileInformationByHandle(file_->get(), &info_)) {
      return HeldBytes::Refused(ReplaceOutcome::Failed);
    }
    held.hold.reset(new Win32HeldFile(path_, std::move(*file_), FileStamp::Of(info_), view_));
    return held;
  }

 private:
  Path path_;
  Win32PathArgument name_;
  SystemFolderView view_;
  std::optional<FileHandle> file_;  // what the last try opened
  BY_HANDLE_FILE_INFORMATION info_{};
  bool lookedAgain_ = false;
};

HeldBytes Win32HeldFile::Hold(PathView path, SystemFolderView view,
                              std::chrono::milliseconds wait) {
  const SystemFolderRedirectionPause pause(view);
  const std::optional<Path> finalPath = FollowLinks(path);
  if (!finalPath) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
  Win32HoldCalls calls(*finalPath, view);
  return WaitForHold(calls, wait);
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
