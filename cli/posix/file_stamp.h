#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace sumvane {

// What tells one state of a file from another: which file it is, its size and its last write.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  static FileStamp Of(const struct stat& info);
  // Of what `path` names now, a last link not followed: another file, or a link, put in its
  // place is another state.
  static FileStamp OfPath(const std::string& path);
  bool operator==(const FileStamp& other) const;
};

// The file that `path` finally names: each symbolic link of its last step followed in turn;
// where the last link names nothing, the name it holds. Nothing when the links lead round in a
// loop.
std::optional<std::string> FollowLinks(std::string path);

// A file that the user marked read-only: this process may not write it, or no one may (no write
// permission at all, which root would otherwise step over).
bool IsReadOnly(const std::string& path, const struct stat& info);

}  // namespace sumvane
