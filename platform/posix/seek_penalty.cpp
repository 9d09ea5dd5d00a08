/*
 * Takes the device number of the file system holding the path from stat and looks up that block
 * device's rotation under /sys.
 */
#include "platform/seek_penalty.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/posix/block_device_rotation.h"
#include "platform/utf.h"

namespace sumvane {

SeekPenalty SeekPenaltyOf(PathView path) {
  struct stat info;
  if (::stat(Utf16ToUtf8(path).c_str(), &info) != 0) return SeekPenalty::Unknown;
  return RotationOfBlockDevice("/sys", major(info.st_dev), minor(info.st_dev));
}

}  // namespace sumvane
