#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data_check.h"
#include "core/output_lines.h"
#include "core/report.h"

namespace sumvane {

// Takes a report run's lines and keeps the value of each block, so that a check of the updater's
// data compares exactly what a plain run would have shown.
class BlockValues final : public OutputLines {
 public:
  void Append(std::u16string_view line) override;
  void BeginUpdate() override {}
  void EndUpdate() override {}

  // The files of the run, each with its block's value: the entries of `fileList` that the run
  // did not pass over, in its order. `run` is what the run over `fileList` gave.
  std::vector<FileValue> Files(const PathList& fileList, const ReportRun& run) const;
  // The same, given those entries (PathsWithBlocks).
  std::vector<FileValue> Files(PathList pathsWithBlocks) const;

 private:
  std::vector<std::uint32_t> values_;
};

}  // namespace sumvane
