#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/seek_penalty.h"

namespace sumvane {

// The Win32 calls that ask a file's disk whether it seeks. Tests answer them with a fake for
// the disks that no test machine has: one that seeks, one that does not, one that is silent.
class VolumeSeekPenaltyCalls {
 public:
  virtual ~VolumeSeekPenaltyCalls() = default;
  // GetVolumePathNameW, then GetVolumeNameForVolumeMountPointW: the name of the volume that
  // holds `path` (\\?\Volume{...}\), or nothing where it lies on none of this machine's
  // volumes, as on a share.
  virtual std::optional<std::wstring> VolumeOf(const wchar_t* path) const = 0;
  // IOCTL_STORAGE_QUERY_PROPERTY for StorageDeviceSeekPenaltyProperty on the volume: whether
  // its disk incurs a seek penalty, or nothing where it does not answer.
  virtual std::optional<bool> IncursSeekPenalty(const std::wstring& volume) const = 0;
};

// The calls themselves.
class Win32VolumeSeekPenaltyCalls final : public VolumeSeekPenaltyCalls {
 public:
  std::optional<std::wstring> VolumeOf(const wchar_t* path) const override;
  std::optional<bool> IncursSeekPenalty(const std::wstring& volume) const override;
};

// SeekPenaltyOf on a path ready for the Win32 calls.
SeekPenalty SeekPenaltyOf(const VolumeSeekPenaltyCalls& calls, const wchar_t* path);

}  // namespace sumvane
