#include "cli/folder_listing.h"

#include <windows.h>

#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"
#include "platform/win32/wide_text.h"

namespace sumvane {
namespace {

class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() {
    if (IsOpen()) FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Junctions and symbolic links lead elsewhere; a folder with another reparse point (a cloud
// placeholder, a deduplicated folder) is a folder of its own. Windows gives every reparse point
// its tag; one with none (0, no valid tag) is taken for a link, as Wine shows a Unix link.
FolderEntry::Kind KindOf(const WIN32_FIND_DATAW& found) {
  if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return FolderEntry::Kind::File;
  const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                    (found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT ||
                     found.dwReserved0 == IO_REPARSE_TAG_SYMLINK || found.dwReserved0 == 0);
  return link ? FolderEntry::Kind::LinkToFolder : FolderEntry::Kind::Folder;
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern) {
  const SystemFolderRedirectionPause pause(true);  // names from the command line or a list
  WIN32_FIND_DATAW found;
  // The basic form leaves out the short 8.3 names, which nothing here shows.
  const FindHandle search(FindFirstFileExW(Win32PathArgument(pattern).c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
  std::vector<FolderEntry> entries;
  if (!search.IsOpen()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return entries;
    return std::nullopt;
  }
  do {
    const std::u16string_view name = AsUtf16(found.cFileName);
    if (name == u"." || name == u"..") continue;
    entries.push_back({Path(name), KindOf(found)});
  } while (FindNextFileW(search.get(), &found));
  if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
  return entries;
}

std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) {
  Path pattern(folder);
  if (!pattern.ends_with(u'\\')) pattern += u'\\';
  // A folder that can be searched shows "." and ".." at least, a drive's empty root nothing
  // at all: both come back as empty lists, and only a folder that cannot be searched fails.
  return ListMatching(pattern + u'*');
}

bool IsFolder(PathView path) {
  const SystemFolderRedirectionPause pause(true);  // names from the command line or a list
  const DWORD attributes = GetFileAttributesW(Win32PathArgument(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsPattern(PathView path) {
  const std::size_t lastStep = path.find_last_of(u"\\/");
  const PathView name = lastStep == PathView::npos ? path : path.substr(lastStep + 1);
  return name.find_first_of(u"*?") != PathView::npos;
}

}  // namespace sumvane
