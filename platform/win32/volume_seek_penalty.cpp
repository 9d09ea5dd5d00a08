/*
 * Finds out whether the disk behind a path incurs a seek penalty. The path is turned into the name
 * of its volume, the volume's device is opened, and its storage driver is asked. A step that
 * yields nothing ends as Unknown, not as None. The two-argument SeekPenaltyOf makes that decision
 * over whichever calls it is given, and the one-argument form supplies the Win32 ones.
 */
#include "platform/win32/volume_seek_penalty.h"

#include <winioctl.h>

#include <cwchar>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/win32/long_path.h"

namespace sumvane {
namespace {

struct CloseVolume {
  void operator()(HANDLE volume) const { CloseHandle(volume); }
};
// Null where the open failed.
using VolumeHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseVolume>;

VolumeHandle OpenVolume(const std::wstring& device) {
  const HANDLE volume = CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  // The unique_ptr skips its deleter for null alone, so INVALID_HANDLE_VALUE would otherwise reach
  // CloseHandle.
  return VolumeHandle(volume == INVALID_HANDLE_VALUE ? nullptr : volume);
}

}  // namespace

std::optional<std::wstring> Win32VolumeSeekPenaltyCalls::VolumeOf(const wchar_t* path) const {
  // The mount point is never longer than the path itself.
  std::vector<wchar_t> mountPoint(std::wcslen(path) + 2);
  // The two extra units hold a trailing backslash and the NUL: "C:" becomes "C:\", which takes
  // four.
  if (!GetVolumePathNameW(path, mountPoint.data(), static_cast<DWORD>(mountPoint.size()))) {
    return std::nullopt;
  }
  wchar_t volume[MAX_PATH];
  if (!GetVolumeNameForVolumeMountPointW(mountPoint.data(), volume, MAX_PATH)) {
    return std::nullopt;
  }
  return volume;
}

std::optional<bool> Win32VolumeSeekPenaltyCalls::IncursSeekPenalty(
    const std::wstring& volume) const {
  // The device, not its root folder: without the trailing backslash. No access is asked for,
  // which the query needs none of, so that it works without an administrator's rights.
  std::wstring device = volume;
  if (!device.empty() && device.back() == L'\\') device.pop_back();
  const VolumeHandle opened = OpenVolume(device);
  if (!opened) return std::nullopt;
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceSeekPenaltyProperty;
  query.QueryType = PropertyStandardQuery;
  DEVICE_SEEK_PENALTY_DESCRIPTOR answer{};
  DWORD returned = 0;
  // A short answer counts as none, since its zeroed rest would read as no seek penalty.
  if (!DeviceIoControl(opened.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &answer,
                       sizeof answer, &returned, nullptr) ||
      returned < sizeof answer) {
    return std::nullopt;
  }
  return answer.IncursSeekPenalty != FALSE;
}

SeekPenalty SeekPenaltyOf(const VolumeSeekPenaltyCalls& calls, const wchar_t* path) {
  const std::optional<std::wstring> volume = calls.VolumeOf(path);
  if (!volume) return SeekPenalty::Unknown;
  const std::optional<bool> incurs = calls.IncursSeekPenalty(*volume);
  if (!incurs) return SeekPenalty::Unknown;
  return *incurs ? SeekPenalty::Incurred : SeekPenalty::None;
}

// The temporary Win32PathArgument lives until the full expression ends, so its pointer stays valid
// throughout the inner call.
SeekPenalty SeekPenaltyOf(PathView path) {
  return SeekPenaltyOf(Win32VolumeSeekPenaltyCalls(), Win32PathArgument(path).c_str());
}

}  // namespace sumvane
