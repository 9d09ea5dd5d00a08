#include "platform/native_file_system.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

#include "platform/utf.h"

namespace sumvane {
namespace {

constexpr off_t LargeFileBytes = 1 << 20;

// Non-blocking for the open itself: a path swapped for a FIFO after the existence test must
// not hang here, and is refused like any other file that is not regular. The flag stays on the
// descriptor (see ReadRetrying). -1 on failure.
// `name` is taken in `folder`, a descriptor of a folder or AT_FDCWD.
int OpenWithoutWaiting(const char* name, int folder = AT_FDCWD) {
  return ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

bool IsRegularFile(const char* name, int folder = AT_FDCWD) {
  struct stat info;
  return ::fstatat(folder, name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

// For a descriptor of OpenWithoutWaiting that `info` shows to be a regular file.
void AdviseReadAhead(int fd, const struct stat& info) {
  // Longer read-ahead pays only where there is more to read than the default window; for a
  // small file the call would cost more than it saves.
  if (info.st_size > LargeFileBytes) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// `read` (a read or pread on `fd`) until it neither is interrupted nor would have to wait. The
// O_NONBLOCK of OpenWithoutWaiting is cleared only where a read meets it: reads of a regular
// file ignore it on Linux's own file systems, and a call to clear it on every open would cost
// a tenth of reading a small file. Where a file system heeds it, the read waits as it would
// have without the flag.
template <typename ReadCall>
std::ptrdiff_t ReadRetrying(int fd, ReadCall read) {
  for (;;) {
    const ssize_t n = read();
    if (n >= 0) return n;
    // F_SETFL 0 clears O_NONBLOCK in one call: none of the other flags it sets was asked for.
    const bool retry = errno == EINTR || (errno == EAGAIN && ::fcntl(fd, F_SETFL, 0) == 0);
    if (!retry) return FileSystem::ReadFailed;
  }
}

// One walk of the path where the open succeeds, as it does for nearly every file of a run: the
// descriptor's fstat is the existence test. Only a refused open asks the path once more, since
// a file that exists but may not be opened still gets its block.
FileSystem::ExistingFile OpenExistingIn(int folder, const char* name) {
  const int fd = OpenWithoutWaiting(name, folder);
  if (fd < 0) return {IsRegularFile(name, folder), FileSystem::NoHandle};
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return {true, FileSystem::NoHandle};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return {};
  }
  AdviseReadAhead(fd, info);
  return {true, fd};
}

// A reader's list is in order, so its next file is nearly always in the folder of its last:
// opened by name in that folder, it costs the walk of its name alone, not of its whole path.
// A folder that will not open leaves its files to the walk of their whole path, which says why
// each fails as it did before.
class FolderKeepingOpener final : public FileSystem::Opener {
 public:
  using Opener::Opener;
  ~FolderKeepingOpener() override { CloseFolder(); }

  FileSystem::ExistingFile OpenExisting(PathView path) override {
    const std::size_t slash = path.rfind(u'/');
    if (slash == PathView::npos || slash + 1 == path.size()) return fs_.OpenExistingFile(path);
    const PathView folder = path.substr(0, slash == 0 ? 1 : slash);
    if (folder != folderPath_) KeepFolder(folder);
    if (folder_ < 0) return fs_.OpenExistingFile(path);
    return OpenExistingIn(folder_, Utf16ToUtf8(path.substr(slash + 1)).c_str());
  }

 private:
  void KeepFolder(PathView folder) {
    CloseFolder();
    folderPath_ = folder;
    folder_ = ::open(Utf16ToUtf8(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  void CloseFolder() {
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
  }

  Path folderPath_;
  int folder_ = -1;
};

}  // namespace

bool NativeFileSystem::IsExistingFile(PathView path) const {
  return IsRegularFile(Utf16ToUtf8(path).c_str());
}

FileSystem::ExistingFile NativeFileSystem::OpenExistingFile(PathView path) {
  return OpenExistingIn(AT_FDCWD, Utf16ToUtf8(path).c_str());
}

std::unique_ptr<FileSystem::Opener> NativeFileSystem::NewOpener() {
  return std::make_unique<FolderKeepingOpener>(*this);
}

FileSystem::Handle NativeFileSystem::OpenForReading(PathView path) {
  const int fd = OpenWithoutWaiting(Utf16ToUtf8(path).c_str());
  if (fd < 0) return NoHandle;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return NoHandle;
  }
  AdviseReadAhead(fd, info);
  return fd;
}

std::ptrdiff_t NativeFileSystem::Read(Handle file, std::span<std::uint8_t> buffer) {
  const int fd = static_cast<int>(file);
  return ReadRetrying(fd, [&] { return ::read(fd, buffer.data(), buffer.size()); });
}

void NativeFileSystem::Close(Handle file) {
  ::close(static_cast<int>(file));
}

std::optional<std::uint64_t> NativeFileSystem::SizeOf(Handle file) {
  struct stat info;
  if (::fstat(static_cast<int>(file), &info) != 0 || info.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool NativeFileSystem::MoveTo(Handle file, std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::lseek(static_cast<int>(file), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::optional<FileSystem::FileIdentity> NativeFileSystem::IdentityForOpeningAgain(Handle file) {
  struct stat info;
  if (::fstat(static_cast<int>(file), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

FileSystem::Handle NativeFileSystem::OpenSameFile(PathView path, const FileIdentity& identity) {
  const int fd = OpenWithoutWaiting(Utf16ToUtf8(path).c_str());
  if (fd < 0) return NoHandle;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                   static_cast<std::uint64_t>(info.st_ino)} != identity) {
    ::close(fd);
    return NoHandle;
  }
  // Each range's handle keeps a read-ahead of its own, which a large file's reading pays for.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return fd;
}

// Every open and close takes the lock of the table of open files it goes into: readers sharing
// one meet there at every small file. A table of the thread's own starts as a copy of the
// process's, so a descriptor open now stays open here until the thread ends, whoever closes it
// elsewhere; a run's readers end with it. Where the system refuses (a filter of system calls
// may), the reader shares the table, which costs time and nothing else.
void NativeFileSystem::StartReaderThread() {
  ::unshare(CLONE_FILES);
}

FileSystem::Handle NativeFileSystem::Reopen(Handle file) {
  // A duplicate shares the file's read-ahead with the original; two threads reading far apart
  // through it would look like random access and lose the read-ahead of both.
  const std::string own = "/proc/self/fd/" + std::to_string(file);
  int fd = ::open(own.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    struct stat original, reopened;
    if (::fstat(static_cast<int>(file), &original) == 0 && ::fstat(fd, &reopened) == 0 &&
        original.st_dev == reopened.st_dev && original.st_ino == reopened.st_ino) {
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
      return fd;
    }
    ::close(fd);
  }
  fd = ::fcntl(static_cast<int>(file), F_DUPFD_CLOEXEC, 0);
  return fd >= 0 ? fd : NoHandle;
}

SeekPenalty NativeFileSystem::SeekPenaltyOf(PathView path) {
  return sumvane::SeekPenaltyOf(path);
}

}  // namespace sumvane
