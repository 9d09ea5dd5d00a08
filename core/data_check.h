#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/file_list.h"
#include "core/report.h"
#include "core/updater_data.h"

namespace sumvane {

// What the data says of a file of the run.
enum class Standing {
  Same,     // its checksum is one the data knows for its name
  Changed,  // the data has its name, but not its checksum
  New,      // the data has no section of its name
};

struct DataCheck {
  std::vector<Standing> standing;        // one for each file, in the run's order
  std::vector<std::u16string> notInRun;  // names of the data that no file has, in its order

  std::size_t Count(Standing which) const;
  bool UpToDate() const { return Count(Standing::Same) == standing.size(); }
};

// The files of a run against what the data knows. No two files may share a name
// (FilesSharingAName): an updater that keys by name could not tell their blocks apart. The
// files of `unread` were in the run but could not be read: they have no checksum to judge, and
// their names are neither in `standing` nor among the names the run lacks.
DataCheck CheckAgainstData(const KnownChecksums& known, std::span<const FileValue> files,
                           std::span<const Path> unread = {});

// Pairs of files, as indices into `paths`, whose names (after the last separator) compare
// equal: each further file of a name paired with the first, in the order of `paths`.
std::vector<std::pair<std::size_t, std::size_t>> FilesSharingAName(std::span<const PathView> paths,
                                                                   PathComparison compareNames);
std::vector<std::pair<std::size_t, std::size_t>> FilesSharingAName(std::span<const Path> paths,
                                                                   PathComparison compareNames);

}  // namespace sumvane
