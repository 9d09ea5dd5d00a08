#include "cli/posix/replacement_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/utf.h"

namespace sumvane {

std::unique_ptr<PosixReplacementFile> PosixReplacementFile::Create(PathView path) {
  std::string name = Utf16ToUtf8(path) + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  // mkstemp makes the file for its owner alone; the output is an ordinary file, with the
  // permissions any new file gets here.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  return std::unique_ptr<PosixReplacementFile>(
      new PosixReplacementFile(path, Utf8ToUtf16(name), fd));
}

PosixReplacementFile::PosixReplacementFile(PathView path, Path temporary, int fd)
    : path_(path), temporary_(std::move(temporary)), fd_(fd) {}

PosixReplacementFile::~PosixReplacementFile() {
  Close();
  if (!temporary_.empty()) ::unlink(Utf16ToUtf8(temporary_).c_str());
}

void PosixReplacementFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool PosixReplacementFile::Write(std::string_view bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return fd_ >= 0;
}

bool PosixReplacementFile::Commit() {
  // On the disk before its name: a crash after the rename must not leave an empty file there.
  const bool open = fd_ >= 0;
  const bool synced = open && ::fsync(fd_) == 0;
  const bool closed = open && ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed ||
      ::rename(Utf16ToUtf8(temporary_).c_str(), Utf16ToUtf8(path_).c_str()) != 0) {
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace sumvane
