/*
 * Answers the tool's questions about files with POSIX calls, turning UTF-16 paths into UTF-8 bytes
 * for the system and names back again. Reading goes through ReadAll for files and standard input
 * alike. Writing has two ways: Replace puts new content over whatever the name holds at the end,
 * while HoldForUpdate locks and reads the file first, so that a change in between is noticed.
 */
#include "cli/native_file_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "cli/posix/descriptor.h"
#include "cli/posix/held_file.h"
#include "cli/posix/replacement_file.h"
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
    // Devices, pipes and sockets count as files here. When the lstat fails the type stays unknown,
    // and the entry ends as a File too.
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
  }
  if (type == DT_DIR) return FolderEntry::Kind::Folder;
  // Flags of 0 follow the link. One whose target is gone fails the stat and is listed as a File.
  if (type == DT_LNK && ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
    return FolderEntry::Kind::LinkToFolder;
  }
  return FolderEntry::Kind::File;
}

}  // namespace

std::optional<std::vector<FolderEntry>> NativeFileServices::ListFolder(PathView folder) {
  const OpenFolder open(::opendir(Utf16ToUtf8(folder).c_str()));
  if (!open) return std::nullopt;
  std::vector<FolderEntry> entries;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared on each round because the stats in KindOf may have set it.
    errno = 0;
    const dirent* entry = ::readdir(open.get());
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({Utf8ToUtf16(name), KindOf(::dirfd(open.get()), *entry)});
  }
  // A listing that broke off is dropped whole, so that a part of a folder is not taken for all of
  // it.
  if (errno != 0) return std::nullopt;
  return entries;
}

bool NativeFileServices::IsFolder(PathView path) {
  struct stat info;
  return ::stat(Utf16ToUtf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// stat follows links, so a link whose target is gone does not exist here.
bool NativeFileServices::Exists(PathView path) {
  struct stat info;
  return ::stat(Utf16ToUtf8(path).c_str(), &info) == 0;
}

// No path is a pattern here, so a name with a * in it is taken literally.
bool NativeFileServices::IsPattern(PathView) const {
  return false;
}

std::optional<std::vector<FolderEntry>> NativeFileServices::ListMatching(PathView) {
  return std::nullopt;
}

FileBytes NativeFileServices::ReadWholeFile(PathView path) {
  const Descriptor file(::open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    FileBytes none;
    // Only ENOENT is told as Missing; other errors, such as no right to read, keep the default
    // outcome.
    if (errno == ENOENT) none.outcome = FileBytes::Outcome::Missing;
    return none;
  }
  return ReadAll(file.get());
}

FileBytes NativeFileServices::ReadStandardInput() {
  return ReadAll(STDIN_FILENO);
}

Replacement NativeFileServices::Replace(PathView path) {
  Replacement made;
  const std::optional<std::string> finalPath = FollowLinks(Utf16ToUtf8(path));
  if (!finalPath) {
    made.outcome = ReplaceOutcome::LinkLoop;
    return made;
  }
  struct stat old;
  // Only a regular file passes on its mode and owner; otherwise the new file gets ordinary
  // permissions.
  const bool exists = ::stat(finalPath->c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && IsReadOnly(*finalPath, old)) {
    made.outcome = ReplaceOutcome::ReadOnly;
    return made;
  }
  // Without an expected state Commit does not look for changes made meanwhile.
  made.file = PosixReplacementFile::Create(*finalPath, exists ? &old : nullptr, std::nullopt);
  made.outcome = made.file ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
  // Create gives nothing only when mkstemp fails, so errno is read here, before another call can
  // change it.
  if (!made.file) made.reason = std::generic_category().message(errno);
  return made;
}

HeldBytes NativeFileServices::HoldForUpdate(PathView path) {
  return PosixHeldFile::Hold(Utf16ToUtf8(path), updateWait_);
}

}  // namespace sumvane
