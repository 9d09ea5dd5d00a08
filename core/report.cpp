#include "core/report.h"

#include <charconv>

#include "core/report_engine.h"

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

ReportRun ProcessFileList(const PathList& fileList, FileSystem& fs, const FileChecksum& checksum,
                          OutputLines& out, RunProgress* progress) {
  RunReading reading;
  reading.checksum = &checksum;
  return RunReport(fileList, fs, out, reading, progress);
}

ReportRun ProcessFileList(const PathList& fileList, FileSystem& fs, OutputLines& out,
                          RunProgress* progress) {
  const auto checksum = [&fs](PathView path, std::uint32_t& crc, RunProgress* reads) {
    return ReadFileCrc32(fs, path, crc, reads);
  };
  return ProcessFileList(fileList, fs, checksum, out, progress);
}

}  // namespace sumvane
