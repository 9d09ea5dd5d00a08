/*
 * Judges the files of a run by looking up their names in the known checksums, and finds files
 * whose names collide. CheckAgainstData marks each known name that a read or unread file meets;
 * names left unmarked become notInRun. FilesSharingAName groups equal names and pairs each repeat
 * with its group's first file.
 */
#include "core/data_check.h"

#include <algorithm>

#include "core/name_groups.h"
#include "core/report.h"

namespace sumvane {

std::size_t DataCheck::Count(Standing which) const {
  return static_cast<std::size_t>(std::count(standing.begin(), standing.end(), which));
}

DataCheck CheckAgainstData(const KnownChecksums& known, std::span<const FileValue> files,
                           std::span<const Path> unread) {
  DataCheck check;
  check.standing.reserve(files.size());
  std::vector<bool> met(known.Names().size(), false);
  for (const Path& path : unread) {
    if (const KnownChecksums::Name* name = known.Find(FileNameOf(path))) {
      // Find's result is treated as an element of Names(), so its distance from data() is the
      // index into `met`.
      met[static_cast<std::size_t>(name - known.Names().data())] = true;
    }
  }
  for (const FileValue& file : files) {
    const KnownChecksums::Name* name = known.Find(FileNameOf(file.path));
    if (name == nullptr) {
      check.standing.push_back(Standing::New);
      continue;
    }
    met[static_cast<std::size_t>(name - known.Names().data())] = true;
    // The binary search relies on `checksums` being in ascending order.
    check.standing.push_back(
        std::binary_search(name->checksums.begin(), name->checksums.end(), file.crc)
            ? Standing::Same
            : Standing::Changed);
  }
  // Names() is in the data's order.
  for (std::size_t i = 0; i < met.size(); ++i) {
    if (!met[i]) check.notInRun.emplace_back(known.Names()[i].name);
  }
  return check;
}

std::vector<std::pair<std::size_t, std::size_t>> FilesSharingAName(std::span<const Path> paths,
                                                                   PathComparison compareNames) {
  const std::vector<PathView> views(paths.begin(), paths.end());
  return FilesSharingAName(std::span<const PathView>(views), compareNames);
}

std::vector<std::pair<std::size_t, std::size_t>> FilesSharingAName(std::span<const PathView> paths,
                                                                   PathComparison compareNames) {
  NameGroups groups(compareNames, paths.size());
  std::vector<std::size_t> firstOfGroup;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::size_t group = groups.Add(FileNameOf(paths[i]));
    // Groups count up from 0 as new names appear, so a number equal to the size means a first
    // occurrence.
    if (group == firstOfGroup.size()) {
      firstOfGroup.push_back(i);
    } else {
      pairs.emplace_back(firstOfGroup[group], i);
    }
  }
  // Pairs arise in the order of the repeats: names a, b, b, a give (1, 2), (0, 3), sorted to (0,
  // 3), (1, 2).
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace sumvane
