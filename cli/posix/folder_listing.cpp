/*
 * Lists a folder through the POSIX directory calls, with paths turned into UTF-8 on the way in and
 * names into UTF-16 on the way out. ListFolder hands each entry to KindOf together with the open
 * folder's descriptor, so names are looked up in that folder without joining paths.
 */
#include "cli/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "platform/utf.h"

namespace sumvane {
namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

// d_type where the file system tells it, one lstat where it does not; links to folders are
// told from links to files by one stat of their target.
FolderEntry::Kind KindOf(int folder, const dirent& entry) {
  unsigned char type = entry.d_type;
  struct stat info;
  if (type == DT_UNKNOWN && ::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
  }
  if (type == DT_DIR) return FolderEntry::Kind::Folder;
  // A link whose target cannot be reached fails this stat and counts as a file.
  if (type == DT_LNK && ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
    return FolderEntry::Kind::LinkToFolder;
  }
  return FolderEntry::Kind::File;
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) {
  const OpenFolder open(::opendir(Utf16ToUtf8(folder).c_str()));
  if (!open) return std::nullopt;
  std::vector<FolderEntry> entries;
  for (;;) {
    // readdir returns null both at the end and on an error, and KindOf's calls may leave errno
    // set; clearing it before each read lets the check after the loop tell the two apart.
    errno = 0;
    const dirent* entry = ::readdir(open.get());
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({Utf8ToUtf16(name), KindOf(::dirfd(open.get()), *entry)});
  }
  if (errno != 0) return std::nullopt;
  return entries;
}

// Unlike KindOf, this follows links, so a link to a folder counts as a folder.
bool IsFolder(PathView path) {
  struct stat info;
  return ::stat(Utf16ToUtf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPattern(PathView) {
  return false;
}

std::optional<std::vector<FolderEntry>> ListMatching(PathView) {
  return std::nullopt;
}

}  // namespace sumvane
