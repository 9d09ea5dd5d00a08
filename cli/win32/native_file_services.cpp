#include "cli/native_file_services.h"

#include <windows.h>

#include "cli/win32/file_handle.h"
#include "cli/win32/file_stamp.h"
#include "cli/win32/held_file.h"
#include "cli/win32/replacement_file.h"
#include "platform/path.h"
#include "platform/win32/file_existence.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error_text.h"
#include "platform/win32/system_folder_redirection.h"
#include "platform/win32/wide_text.h"

namespace sumvane {
namespace {

struct CloseFind {
  void operator()(HANDLE handle) const { FindClose(handle); }
};
using FindHandle = OwnedHandle<CloseFind>;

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

std::optional<std::vector<FolderEntry>> NativeFileServices::ListMatching(PathView pattern) {
  const SystemFolderRedirectionPause pause(view_);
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

std::optional<std::vector<FolderEntry>> NativeFileServices::ListFolder(PathView folder) {
  Path pattern(folder);
  if (!pattern.ends_with(u'\\')) pattern += u'\\';
  // A folder that can be searched shows "." and ".." at least, a drive's empty root nothing
  // at all: both come back as empty lists, and only a folder that cannot be searched fails.
  return ListMatching(pattern + u'*');
}

bool NativeFileServices::IsFolder(PathView path) {
  const SystemFolderRedirectionPause pause(view_);
  const DWORD attributes = GetFileAttributesW(Win32PathArgument(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool NativeFileServices::Exists(PathView path) {
  const SystemFolderRedirectionPause pause(view_);
  return GetFileAttributesW(Win32PathArgument(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool NativeFileServices::IsPattern(PathView path) const {
  return FileNameOf(path, StepSeparators).find_first_of(u"*?") != PathView::npos;
}

FileBytes NativeFileServices::ReadWholeFile(PathView path) {
  HANDLE opened;
  {
    const SystemFolderRedirectionPause pause(view_);
    opened = OpenSharedForReading(Win32PathArgument(path).c_str());
  }
  const FileHandle file(opened);
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    FileBytes none;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      none.outcome = FileBytes::Outcome::Missing;
    }
    return none;
  }
  return ReadAll(file.get());
}

FileBytes NativeFileServices::ReadStandardInput() {
  // Standard input stays open: it is the process's, not this reader's.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == INVALID_HANDLE_VALUE || input == nullptr) return {};
  return ReadAll(input);
}

Replacement NativeFileServices::Replace(PathView path) {
  Replacement made;
  std::optional<Path> finalPath;
  DWORD attributes;
  {
    const SystemFolderRedirectionPause pause(view_);
    finalPath = FollowLinks(path);
    if (!finalPath) {
      made.outcome = ReplaceOutcome::LinkLoop;
      return made;
    }
    attributes = GetFileAttributesW(Win32PathArgument(*finalPath).c_str());
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    made.outcome = ReplaceOutcome::ReadOnly;
    return made;
  }
  made.file = Win32ReplacementFile::Create(*finalPath, view_, std::nullopt);
  made.outcome = made.file ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
  if (!made.file) made.reason = SystemErrorText(GetLastError());
  return made;
}

HeldBytes NativeFileServices::HoldForUpdate(PathView path) {
  return Win32HeldFile::Hold(path, view_, updateWait_);
}

}  // namespace sumvane
