#include "cli/posix/file_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace sumvane {

FileStamp FileStamp::Of(const struct stat& info) {
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

FileStamp FileStamp::OfPath(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? Of(info) : FileStamp{};
}

bool FileStamp::operator==(const FileStamp& other) const {
  if (!exists || !other.exists) return exists == other.exists;
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::optional<std::string> FollowLinks(std::string path) {
  // The kernel's own bound on the links of one name.
  constexpr int MaxLinks = 40;
  for (int followed = 0; followed <= MaxLinks; ++followed) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    // Not a link, or nothing there: the name is final. A loop in a folder step shows here too.
    if (n < 0) return errno == ELOOP ? std::nullopt : std::optional(path);
    const std::string_view step(target, static_cast<std::size_t>(n));
    // A relative target counts from the link's own folder.
    if (step.front() == '/') {
      path = step;
    } else {
      path = path.substr(0, path.rfind('/') + 1).append(step);
    }
  }
  return std::nullopt;
}

bool IsReadOnly(const std::string& path, const struct stat& info) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EROFS || errno == EPERM);
}

}  // namespace sumvane
