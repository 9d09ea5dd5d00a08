#include "cli/win32/file_stamp.h"

#include <winioctl.h>

#include <cstring>
#include <vector>

#include "cli/win32/file_handle.h"
#include "platform/path.h"
#include "platform/win32/long_path.h"
#include "platform/win32/wide_text.h"

namespace sumvane {
namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The system's name of an open file without its "\\?\" (or "\\?\UNC\" for "\\").
std::optional<Path> NameOf(HANDLE file) {
  std::vector<wchar_t> name(MAX_PATH);
  DWORD length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
  if (length >= name.size()) {
    name.resize(length + 1);
    length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
  }
  if (length == 0 || length >= name.size()) return std::nullopt;
  Path path(AsUtf16(std::wstring_view(name.data(), length)));
  if (path.starts_with(u"\\\\?\\UNC\\")) return u"\\" + path.substr(7);
  if (path.starts_with(u"\\\\?\\")) return path.substr(4);
  return path;
}

// The target that the link `path` holds, whether or not anything is there: a symbolic link's
// (counted from the link's folder when relative) or a junction's. Nothing for no link.
std::optional<Path> LinkTarget(PathView path) {
  const FileHandle link(
      CreateFileW(Win32PathArgument(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  std::vector<unsigned char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD size = 0;
  if (!link.IsOpen() ||
      !DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                       static_cast<DWORD>(data.size()), &size, nullptr)) {
    return std::nullopt;
  }
  // The layout of the reparse data: the tag, two lengths, then for a symbolic link the
  // substitute name's offset and length, the print name's, flags, and the names.
  DWORD tag;
  std::memcpy(&tag, data.data(), sizeof tag);
  const bool symbolic = tag == IO_REPARSE_TAG_SYMLINK;
  if (!symbolic && tag != IO_REPARSE_TAG_MOUNT_POINT) return std::nullopt;
  USHORT offset, length;
  ULONG flags = 0;
  std::memcpy(&offset, data.data() + 8, sizeof offset);
  std::memcpy(&length, data.data() + 10, sizeof length);
  if (symbolic) std::memcpy(&flags, data.data() + 16, sizeof flags);
  const std::size_t names = symbolic ? 20 : 16;
  if (names + offset + length > size) return std::nullopt;
  Path target(length / 2, u'\0');
  std::memcpy(target.data(), data.data() + names + offset, length);
  if (target.starts_with(u"\\??\\UNC\\")) return u"\\" + target.substr(7);
  if (target.starts_with(u"\\??\\")) return target.substr(4);
  const bool relative = symbolic && (flags & 1);  // SYMLINK_FLAG_RELATIVE
  if (!relative) return target;
  return Path(FolderPartOf(path, StepSeparators)) + target;
}

}  // namespace

FileStamp FileStamp::Of(const BY_HANDLE_FILE_INFORMATION& info) {
  return {true,
          info.dwVolumeSerialNumber,
          info.nFileIndexHigh,
          info.nFileIndexLow,
          info.nFileSizeHigh,
          info.nFileSizeLow,
          info.ftLastWriteTime};
}

FileStamp FileStamp::OfPath(const wchar_t* path) {
  const FileHandle file(
      CreateFileW(path, 0, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.IsOpen() || !GetFileInformationByHandle(file.get(), &info)) return {};
  return Of(info);
}

bool FileStamp::operator==(const FileStamp& other) const {
  if (!exists || !other.exists) return exists == other.exists;
  return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow &&
         sizeHigh == other.sizeHigh && sizeLow == other.sizeLow &&
         CompareFileTime(&written, &other.written) == 0;
}

std::optional<Path> FollowLinks(PathView path) {
  // Windows itself gives up after 63 links on one name.
  Path name(path);
  for (int followed = 0; followed <= 63; ++followed) {
    const FileHandle file(CreateFileW(Win32PathArgument(name).c_str(), 0, ShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.IsOpen()) return NameOf(file.get()).value_or(name);
    if (GetLastError() == ERROR_CANT_RESOLVE_FILENAME) return std::nullopt;
    // Nothing at the end of the way: a link that names nothing leads on to the name it holds.
    std::optional<Path> target = LinkTarget(name);
    if (!target) return name;
    name = std::move(*target);
  }
  return std::nullopt;
}

}  // namespace sumvane
