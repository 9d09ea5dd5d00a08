#pragma once

#include "core/file_list.h"
#include "platform/file_system.h"
#include "platform/seek_penalty.h"

namespace sumvane {

// What the disks of a sorted list's files say: those of its first and its last file, which
// stand for every drive it spans, since a sorted list keeps each drive's files together. A disk
// that seeks outweighs one that cannot tell, which outweighs one that does not seek.
SeekPenalty SeekPenaltyOfFiles(const PathList& files, FileSystem& fs);

// How many files a run reads at once on such disks: one where a disk seeks, since on a
// spinning disk several readers take several times as long as one; `most` where none does; and
// `unknown` where one cannot tell.
unsigned ReadersFor(SeekPenalty penalty, unsigned most, unsigned unknown);

}  // namespace sumvane
