#include "core/report.h"

#include <charconv>

namespace sumvane {

std::u16string_view FileNameOf(PathView path, std::u16string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  return last == PathView::npos ? path : path.substr(last + 1);
}

std::u16string ChecksumLine(std::uint32_t crc) {
  char digits[10];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), crc).ptr;
  std::u16string line(digits, end);
  line.append(LocalVersionPlaceholder);
  return line;
}

void AppendReportBlock(OutputLines& out, PathView path, std::uint32_t crc) {
  std::u16string nameLine = u"[";
  nameLine.append(FileNameOf(path)).append(u"]");
  out.Append(nameLine);
  out.Append(ChecksumLine(crc));
  out.Append(u"");
}

PathList PathsWithBlocks(const PathList& fileList, const ReportRun& run) {
  PathList paths;
  paths.reserve(run.blocks);
  std::size_t passedOver = 0;
  for (const Path& path : fileList) {
    if (paths.size() == run.blocks) break;
    if (passedOver < run.passedOver.size() && run.passedOver[passedOver] == path) {
      ++passedOver;
    } else {
      paths.push_back(path);
    }
  }
  return paths;
}

void RecordEntry(ReportRun& run, OutputLines& out, PathView path, const EntryResult& result) {
  if (result.passedOver) {
    run.passedOver.emplace_back(path);
    return;
  }
  if (result.outcome != ReadOutcome::Complete) run.unreadable.emplace_back(path);
  OutputBatch batch(out);
  AppendReportBlock(out, path, result.outcome == ReadOutcome::Complete ? result.crc : 0);
  ++run.blocks;
}

}  // namespace sumvane
