#include "core/report.h"

#include <charconv>

#include "core/file_checksum.h"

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

ReportRun ProcessFileList(const StringList& fileList, FileSystem& fs, OutputLines& out,
                          RunProgress* progress) {
  ReportRun run;
  const std::size_t count = fileList.Count();
  for (std::size_t i = 0; i < count; ++i) {
    const Path& path = fileList[i];
    if (!fs.IsExistingFile(path)) {
      run.passedOver.push_back(path);
    } else {
      std::uint32_t crc;
      if (ComputeFileCRC32(fs, path, crc, progress) != ReadOutcome::Complete) {
        run.unreadable.push_back(path);
      }
      OutputBatch batch(out);
      AppendReportBlock(out, path, crc);
      ++run.blocks;
    }
    if (progress) progress->EntryDone();
  }
  return run;
}

}  // namespace sumvane
