#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "cli/replacement_file.h"
#include "cli/win32/file_stamp.h"
#include "platform/system_folder_view.h"

namespace sumvane {

// The attributes that the new content takes from the file it replaces: those that say how the
// user wants the file shown and kept (hidden, system, archive, not indexed), which ReplaceFileW
// carries over on Windows and Wine leaves behind. Read-only never comes here: such a file is
// refused before anything is written.
DWORD AttributesKeptFrom(DWORD oldAttributes);

// The file beside is made with CREATE_NEW, so that two runs never share one, and flushed to the
// disk before it takes its place: ReplaceFileW over a file that is there, which keeps its
// attributes, security, creation time and streams; MoveFileExW, written through, for a new one.
class Win32ReplacementFile final : public ReplacementFile {
 public:
  // A file beside `finalPath`, a name that is no link. With `expected`, Commit replaces only
  // while the name holds that state. Nothing when no file beside could be made.
  static std::unique_ptr<Win32ReplacementFile> Create(PathView finalPath, SystemFolderView view,
                                                      std::optional<FileStamp> expected);
  ~Win32ReplacementFile() override;
  Win32ReplacementFile(const Win32ReplacementFile&) = delete;
  Win32ReplacementFile& operator=(const Win32ReplacementFile&) = delete;

  bool Write(std::string_view bytes) override;
  ReplaceOutcome Commit() override;
  PathView TemporaryPath() const override { return temporary_; }

 private:
  Win32ReplacementFile(PathView path, Path temporary, HANDLE file, SystemFolderView view,
                       std::optional<FileStamp> expected);
  void Close();
  ReplaceOutcome TakeThePlaceOf(DWORD oldAttributes);

  Path path_;
  Path temporary_;  // empty once Commit moved it
  HANDLE file_;     // INVALID_HANDLE_VALUE once closed
  SystemFolderView view_;
  std::optional<FileStamp> expected_;
};

}  // namespace sumvane
