#pragma once

#include <windows.h>

#include <memory>

#include "cli/replacement_file.h"
#include "platform/system_folder_view.h"

namespace sumvane {

// The file beside is made with CREATE_NEW, so that two runs never share one; it is flushed to
// the disk before MoveFileEx puts it in place.
class Win32ReplacementFile final : public ReplacementFile {
 public:
  // Nothing when no file beside `path` could be made.
  static std::unique_ptr<Win32ReplacementFile> Create(PathView path, SystemFolderView view);
  ~Win32ReplacementFile() override;
  Win32ReplacementFile(const Win32ReplacementFile&) = delete;
  Win32ReplacementFile& operator=(const Win32ReplacementFile&) = delete;

  bool Write(std::string_view bytes) override;
  bool Commit() override;
  PathView TemporaryPath() const override { return temporary_; }

 private:
  Win32ReplacementFile(PathView path, Path temporary, HANDLE file, SystemFolderView view);
  void Close();

  Path path_;
  Path temporary_;  // empty once Commit moved it
  HANDLE file_;     // INVALID_HANDLE_VALUE once closed
  SystemFolderView view_;
};

}  // namespace sumvane
