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

std::vector<FileValue> BlockValues::Files(const PathList& fileList, const ReportRun& run) const {
  std::vector<FileValue> files;
  files.reserve(values_.size());
  std::size_t passedOver = 0;
  for (const Path& path : fileList) {
    if (files.size() == values_.size()) break;
    if (passedOver < run.passedOver.size() && run.passedOver[passedOver] == path) {
      ++passedOver;
      continue;
    }
    files.push_back({path, values_[files.size()]});
  }
  if (files.size() != values_.size()) throw std::logic_error("blocks without their entries");
  return files;
}

}  // namespace sumvane
