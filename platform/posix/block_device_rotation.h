#pragma once

#include <string>

#include "platform/seek_penalty.h"

namespace sumvane {

// The seek penalty of block device `major`:`minor` as the kernel tells it under `sysfs`
// (/sys): the disk's queue/rotational, a partition followed to its disk. A device the kernel
// has no entry for (tmpfs, overlay and btrfs name anonymous devices) is Unknown; so is a
// virtual disk, whose driver cannot learn what lies behind it and leaves the kernel's default
// of "rotational".
SeekPenalty RotationOfBlockDevice(const std::string& sysfs, unsigned major, unsigned minor);

}  // namespace sumvane
