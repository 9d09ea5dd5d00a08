#include "cli/posix/replacement_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "cli/posix/descriptor.h"
#include "platform/utf.h"

namespace sumvane {

std::unique_ptr<PosixReplacementFile> PosixReplacementFile::Create(
    const std::string& finalPath, const struct stat* old, std::optional<FileStamp> expected) {
  std::string name = finalPath + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  if (old) {
    // What the user set stays. The owner first: a change of owner clears the set-user-ID bit.
    // Only root may give the file away; the group, to one the user is in; else they stay the
    // runner's.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0)
      ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    ::fchmod(fd, old->st_mode & 07777);
  } else {
    // mkstemp makes the file for its owner alone; a new output is an ordinary file, with the
    // permissions any new file gets here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  return std::unique_ptr<PosixReplacementFile>(
      new PosixReplacementFile(finalPath, std::move(name), fd, expected));
}

PosixReplacementFile::PosixReplacementFile(std::string path, std::string temporary, int fd,
                                           std::optional<FileStamp> expected)
    : path_(std::move(path)),
      temporary_(std::move(temporary)),
      temporaryShown_(Utf8ToUtf16(temporary_)),
      fd_(fd),
      expected_(expected) {}

PosixReplacementFile::~PosixReplacementFile() {
  Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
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

// A name that was free when read must still be: no other run's new file is replaced.
bool PosixReplacementFile::MoveInPlace() {
  if (!expected_ || expected_->exists) {
    return ::rename(temporary_.c_str(), path_.c_str()) == 0;
  }
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // A file system without that flag: a second name for the file, which fails just as well on a
  // name taken.
  if (errno != EINVAL || ::link(temporary_.c_str(), path_.c_str()) != 0) return false;
  ::unlink(temporary_.c_str());
  return true;
}

ReplaceOutcome PosixReplacementFile::Commit() {
  // On the disk before its name: a crash after the rename must not leave an empty file there.
  const bool open = fd_ >= 0;
  const bool synced = open && ::fsync(fd_) == 0;
  const bool closed = open && ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed) return ReplaceOutcome::Failed;
  if (expected_ && FileStamp::OfPath(path_) != *expected_) return ReplaceOutcome::Changed;
  if (!MoveInPlace()) return errno == EEXIST ? ReplaceOutcome::Changed : ReplaceOutcome::Failed;
  temporary_.clear();
  // The new name is an entry of the folder, on the disk only once the folder is; a file system
  // that cannot sync a folder has put it there already.
  const std::string folder = path_.substr(0, path_.rfind('/') + 1);
  const Descriptor opened(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.get() >= 0) ::fsync(opened.get());
  return ReplaceOutcome::Done;
}

}  // namespace sumvane
