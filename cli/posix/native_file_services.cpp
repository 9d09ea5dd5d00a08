#include "cli/native_file_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "cli/posix/replacement_file.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// d_type where the file system tells it, one lstat where it does not; links to folders are
// told from links to files by one stat of their target.
FolderEntry::Kind KindOf(int folder, const dirent& entry) {
  unsigned char type = entry.d_type;
  struct stat info;
  if (type == DT_UNKNOWN && ::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
  }
  if (type == DT_DIR) return FolderEntry::Kind::Folder;
  if (type == DT_LNK && ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
    return FolderEntry::Kind::LinkToFolder;
  }
  return FolderEntry::Kind::File;
}

// Everything up to the end; Failed when a read fails (a folder fails at the first).
FileBytes ReadAll(int fd) {
  FileBytes whole;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno != EINTR) return {};
    if (n > 0) whole.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  whole.outcome = FileBytes::Outcome::Read;
  return whole;
}

}  // namespace

std::optional<std::vector<FolderEntry>> NativeFileServices::ListFolder(PathView folder) {
  const OpenFolder open(::opendir(Utf16ToUtf8(folder).c_str()));
  if (!open) return std::nullopt;
  std::vector<FolderEntry> entries;
  for (;;) {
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

bool NativeFileServices::IsFolder(PathView path) {
  struct stat info;
  return ::stat(Utf16ToUtf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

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
    if (errno == ENOENT) none.outcome = FileBytes::Outcome::Missing;
    return none;
  }
  return ReadAll(file.get());
}

FileBytes NativeFileServices::ReadStandardInput() {
  return ReadAll(STDIN_FILENO);
}

std::unique_ptr<ReplacementFile> NativeFileServices::Replace(PathView path) {
  return PosixReplacementFile::Create(path);
}

}  // namespace sumvane
