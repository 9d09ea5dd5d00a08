#pragma once

#include <chrono>

#include "cli/file_services.h"
#include "platform/system_folder_view.h"

namespace sumvane {

// The operating system's own folders and files: Win32 on Windows, POSIX elsewhere. Holds no
// state but the view its names are looked up in and how long it waits for a held data file.
class NativeFileServices final : public FileServices {
 public:
  // How long HoldForUpdate waits for another update of the same data file: long enough for a
  // release's whole run in the other, short enough that a run left hanging is told.
  static constexpr std::chrono::milliseconds DefaultUpdateWait = std::chrono::minutes(10);

  explicit NativeFileServices(SystemFolderView view,
                              std::chrono::milliseconds updateWait = DefaultUpdateWait)
      : view_(view), updateWait_(updateWait) {}

  // Windows: FindFirstFileEx on "folder\*". POSIX: readdir, with d_type where the file system
  // tells it and one lstat where it does not.
  std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) override;
  bool IsFolder(PathView path) override;
  bool Exists(PathView path) override;
  bool IsPattern(PathView path) const override;
  // POSIX: never asked, and answers nothing.
  std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern) override;
  // Opened letting others read and write it. POSIX: a FIFO is read until its writer closes it,
  // as for a list given by the shell's process substitution.
  FileBytes ReadWholeFile(PathView path) override;
  // Windows: a pipe whose writer has closed its end ends the bytes.
  FileBytes ReadStandardInput() override;
  // Windows: the file beside is "<path>.<process id>-<n>.tmp", put in place by ReplaceFileW
  // over an old file and by MoveFileExW as a new one. POSIX: "<path>.XXXXXX" of mkstemp, with
  // the old file's mode, owner and group, or the permissions any new file gets.
  Replacement Replace(PathView path) override;
  // Windows: a lock of a byte far past the end (LockFileEx). POSIX: flock.
  HeldBytes HoldForUpdate(PathView path) override;

 private:
  [[maybe_unused]] SystemFolderView view_;  // not looked at where names have one meaning
  std::chrono::milliseconds updateWait_;
};

}  // namespace sumvane
