/*
 * Asks at most two files about their disks and turns the answer into a count of readers, which is
 * at least one.
 */
#include "core/readers_by_disk.h"

#include <algorithm>

namespace sumvane {

SeekPenalty SeekPenaltyOfFiles(const PathList& files, FileSystem& fs) {
  if (files.empty()) return SeekPenalty::Unknown;
  const SeekPenalty first = fs.SeekPenaltyOf(files.front());
  if (files.size() == 1 || first == SeekPenalty::Incurred) return first;
  const SeekPenalty last = fs.SeekPenaltyOf(files.back());
  // `first` is None or Unknown here, so `last` decides unless it would hide an Unknown.
  if (first == SeekPenalty::Unknown && last == SeekPenalty::None) return first;
  return last;
}

unsigned ReadersFor(SeekPenalty penalty, unsigned most, unsigned unknown) {
  switch (penalty) {
    case SeekPenalty::Incurred:
      return 1;
    case SeekPenalty::None:
      return std::max(most, 1u);
    case SeekPenalty::Unknown:
      break;
  }
  // `most` still bounds the guess: 8 with a `most` of 4 gives 4.
  return std::clamp(unknown, 1u, std::max(most, 1u));
}

}  // namespace sumvane
