#include "platform/native_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

#include "platform/utf.h"

namespace sumvane {
namespace {

constexpr off_t LargeFileBytes = 1 << 20;

}  // namespace

bool NativeFileSystem::IsExistingFile(PathView path) const {
  struct stat info;
  return ::stat(Utf16ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileSystem::Handle NativeFileSystem::OpenForReading(PathView path) {
  // Non-blocking only for the open itself: a path swapped for a FIFO after the existence test
  // must not hang here, and is refused below like any other file that is not regular.
  const int fd = ::open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return NoHandle;
  struct stat info;
  // F_SETFL 0 clears O_NONBLOCK in one call: none of the other flags it sets was asked for.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return NoHandle;
  }
  // Longer read-ahead pays only where there is more to read than the default window; for a
  // small file the call would cost more than it saves.
  if (info.st_size > LargeFileBytes) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return fd;
}

std::ptrdiff_t NativeFileSystem::Read(Handle file, std::span<std::uint8_t> buffer) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(file), buffer.data(), buffer.size());
    if (n >= 0) return n;
    if (errno != EINTR) return ReadFailed;
  }
}

void NativeFileSystem::Close(Handle file) {
  ::close(static_cast<int>(file));
}

std::optional<std::uint64_t> NativeFileSystem::SizeOf(Handle file) {
  struct stat info;
  if (::fstat(static_cast<int>(file), &info) != 0 || info.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

std::ptrdiff_t NativeFileSystem::ReadAt(Handle file, std::uint64_t offset,
                                        std::span<std::uint8_t> buffer) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return 0;
  for (;;) {
    const ssize_t n =
        ::pread(static_cast<int>(file), buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (n >= 0) return n;
    if (errno != EINTR) return ReadFailed;
  }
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

}  // namespace sumvane
