#pragma once

#include "platform/path.h"

namespace sumvane {

// Whether reading a disk at many places at once costs it time in seeks. On a spinning disk
// several readers take several times as long as one; on a solid-state disk they go faster.
enum class SeekPenalty {
  Incurred,  // the disk says it seeks
  None,      // the disk says it does not
  Unknown,   // no disk of its own answers: a share, tmpfs, overlay, a device that is silent
};

// The answer of the disk that holds `path` (an existing file's). May wait on that disk, or on a
// share, like any call into a file system.
SeekPenalty SeekPenaltyOf(PathView path);

}  // namespace sumvane
