#include "platform/posix/block_device_rotation.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace sumvane {
namespace {

// Drivers of virtual disks, as they appear in the disk's place among the kernel's devices.
constexpr const char* VirtualDiskSteps[] = {"/virtio", "/vbd-"};

}  // namespace

SeekPenalty RotationOfBlockDevice(const std::string& sysfs, unsigned major, unsigned minor) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path device = fs::canonical(
      fs::path(sysfs) / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor)),
      error);
  if (error) return SeekPenalty::Unknown;
  // A partition's queue is its disk's, one folder up.
  if (fs::exists(device / "partition", error)) device = device.parent_path();
  for (const char* step : VirtualDiskSteps) {
    if (device.string().find(step) != std::string::npos) return SeekPenalty::Unknown;
  }
  std::ifstream rotational(device / "queue" / "rotational");
  char answer = 0;
  if (!(rotational >> answer)) return SeekPenalty::Unknown;
  if (answer == '1') return SeekPenalty::Incurred;
  if (answer == '0') return SeekPenalty::None;
  return SeekPenalty::Unknown;
}

}  // namespace sumvane
