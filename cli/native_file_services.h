#pragma once

#include "cli/file_services.h"
#include "platform/system_folder_view.h"

namespace sumvane {

// The operating system's own folders and files: Win32 on Windows, POSIX elsewhere. Holds no
// state but the view its names are looked up in.
class NativeFileServices final : public FileServices {
 public:
  explicit NativeFileServices(SystemFolderView view) : view_(view) {}

  // Windows: FindFirstFileEx on "folder\*". POSIX: readdir, with d_type where the file system
  // tells it and one lstat where it does not.
  std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) override;
  bool IsFolder(PathView path) override;
  bool IsPattern(PathView path) const override;
  // POSIX: never asked, and answers nothing.
  std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern) override;
  // Opened letting others read and write it. POSIX: a FIFO is read until its writer closes it,
  // as for a list given by the shell's process substitution.
  FileBytes ReadWholeFile(PathView path) override;
  // Windows: a pipe whose writer has closed its end ends the bytes.
  FileBytes ReadStandardInput() override;
  // Windows: the file beside is "<path>.<process id>-<n>.tmp". POSIX: "<path>.XXXXXX" of
  // mkstemp, given the permissions any new file gets.
  std::unique_ptr<ReplacementFile> Replace(PathView path) override;

 private:
  [[maybe_unused]] SystemFolderView view_;  // not looked at where names have one meaning
};

}  // namespace sumvane
