#pragma once

#include <chrono>

#include "cli/file_services.h"
#include "cli/win32/file_handle.h"
#include "cli/win32/file_stamp.h"
#include "platform/system_folder_view.h"

namespace sumvane {

// The hold is LockFileEx's exclusive lock of one byte far past any data file's end, which keeps
// out no reader and no writer that takes no lock; the handle lets others read, write and
// delete, so that ReplaceFileW can replace the file under it. A second update tries again
// while it waits, each time on the file the name holds then, so that it reads what the first
// one put in place. A file not there yet has nothing to lock: of two first updates, the
// second finds the name taken and is refused.
class Win32HeldFile final : public HeldFile {
 public:
  // Holds and reads what `path` finally names, waiting up to `wait` for another hold to go.
  static HeldBytes Hold(PathView path, SystemFolderView view, std::chrono::milliseconds wait);

  Replacement Replace() override;

 private:
  friend class Win32HoldCalls;  // makes the hold once a try has it
  Win32HeldFile(Path path, FileHandle file, FileStamp read, SystemFolderView view);

  Path path_;        // the final name
  FileHandle file_;  // holds the lock; closed for a file not there yet
  FileStamp read_;
  SystemFolderView view_;
};

}  // namespace sumvane
