#pragma once

#include "platform/file_system.h"
#include "platform/system_folder_view.h"

namespace sumvane {

// The operating system's own files: Win32 on Windows, POSIX elsewhere. Holds no state but the
// view it was made with.
class NativeFileSystem final : public FileSystem {
 public:
  explicit NativeFileSystem(SystemFolderView view = SystemFolderView::Shell) : view_(view) {}

  // Windows: an existing entry that is not a folder; a link counts when it can be opened
  // for reading (or is only held by another process), and a file whose attributes cannot
  // be read, as when another process holds it locked, counts when a directory search finds it.
  // POSIX: a regular file, links followed. FIFOs, sockets and devices are passed over like
  // folders, because reading them can block forever or never end.
  bool IsExistingFile(PathView path) const override;
  Handle OpenForReading(PathView path) override;
  // Windows: the existence test, then the open, each as above. POSIX: the open first, without
  // waiting (a FIFO must not block it) and then the descriptor's fstat; the path is looked at
  // once more only where the open was refused.
  ExistingFile OpenExistingFile(PathView path) override;
  // POSIX: an opener that keeps the folder of its last file open and opens the next name in it
  // where the folder is the same, with the verdicts of OpenExistingFile. Windows: the two calls.
  std::unique_ptr<Opener> NewOpener() override;
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override;
  void Close(Handle file) override;
  std::optional<std::uint64_t> SizeOf(Handle file) override;
  // Windows: SetFilePointerEx. POSIX: lseek.
  bool MoveTo(Handle file, std::uint64_t offset) override;
  // Windows: ReOpenFile. POSIX: a fresh open of the same file through /proc/self/fd, so that
  // each handle keeps its own read-ahead, or a duplicate where that fails.
  Handle Reopen(Handle file) override;
  // Windows: the volume's answer to IOCTL_STORAGE_QUERY_PROPERTY. POSIX: the disk's
  // queue/rotational in sysfs.
  SeekPenalty SeekPenaltyOf(PathView path) override;

  // POSIX: the file's device and inode, for readers whose descriptors are their own; Windows:
  // nothing, since a handle serves every thread.
  std::optional<FileIdentity> IdentityForOpeningAgain(Handle file) override;
  Handle OpenSameFile(PathView path, const FileIdentity& identity) override;
  // POSIX: a table of open files of the thread's own, where the system allows it. Windows:
  // nothing.
  void StartReaderThread() override;

 private:
  [[maybe_unused]] SystemFolderView view_;  // not looked at where names have one meaning
};

}  // namespace sumvane
