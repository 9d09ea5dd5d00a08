#include "core/block_values.h"

#include <stdexcept>

namespace sumvane {

void BlockValues::Append(std::u16string_view line) {
  // Of the block's three lines only the checksum line holds a value; a name line ends in "]",
  // so it can never be taken for one.
  std::uint32_t crc;
  if (line.ends_with(LocalVersionPlaceholder) && ReadChecksumLine(line, crc)) {
    values_.push_back(crc);
  }
}

std::vector<FileValue> BlockValues::Files(PathList pathsWithBlocks) const {
  if (pathsWithBlocks.size() != values_.size()) {
    throw std::logic_error("blocks without their entries");
  }
  std::vector<FileValue> files;
  files.reserve(values_.size());
  for (std::size_t i = 0; i < values_.size(); ++i) {
    files.push_back({std::move(pathsWithBlocks[i]), values_[i]});
  }
  return files;
}

std::vector<FileValue> BlockValues::Files(const PathList& fileList, const ReportRun& run) const {
  return Files(PathsWithBlocks(fileList, run));
}

}  // namespace sumvane
