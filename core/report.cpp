/*
 * Writes report blocks and answers questions about a run. RecordEntry stores each result and
 * appends its block; the functions that pick paths or values later pair entry i of the run with
 * path i of the list, so results must be recorded in the list's order and read with that same
 * list.
 */
#include "core/report.h"

#include <algorithm>

namespace sumvane {

void AppendReportBlock(OutputLines& out, PathView path, std::uint32_t crc,
                       std::u16string_view localVersion) {
  for (const std::u16string& line : ReportBlock(path, crc, localVersion)) out.Append(line);
}

std::size_t ReportResult::Blocks() const {
  return static_cast<std::size_t>(std::count_if(
      entries.begin(), entries.end(), [](const EntryResult& entry) { return entry.HasBlock(); }));
}

bool ReportResult::EveryEntryRead() const {
  // A run with no entries gives true, and a stopped one is judged by the entries it recorded.
  return std::none_of(entries.begin(), entries.end(), [](const EntryResult& entry) {
    return entry.passedOver || entry.Unreadable();
  });
}

namespace {

template <class Keep>
PathList PathsWhere(const PathList& fileList, const ReportResult& run, Keep keep) {
  PathList paths;
  // Bounded by the results, not the list: a stopped run has fewer, and the paths it never reached
  // are left out.
  for (std::size_t i = 0; i < run.entries.size(); ++i) {
    if (keep(run.entries[i])) paths.push_back(fileList[i]);
  }
  return paths;
}

}  // namespace

PathList PassedOverPaths(const PathList& fileList, const ReportResult& run) {
  return PathsWhere(fileList, run, [](const EntryResult& entry) { return entry.passedOver; });
}

PathList UnreadablePaths(const PathList& fileList, const ReportResult& run) {
  return PathsWhere(fileList, run, [](const EntryResult& entry) { return entry.Unreadable(); });
}

std::vector<FileValue> FilesWithBlocks(const PathList& fileList, const ReportResult& run) {
  std::vector<FileValue> files;
  files.reserve(run.entries.size());
  for (std::size_t i = 0; i < run.entries.size(); ++i) {
    const EntryResult& entry = run.entries[i];
    // An unreadable file is included too, with the value 0 that its block shows.
    if (entry.HasBlock()) files.push_back({fileList[i], entry.BlockValue()});
  }
  return files;
}

void RecordEntry(ReportResult& run, OutputLines& out, PathView path, const EntryResult& result,
                 std::u16string_view localVersion) {
  // Stored even without a block, to keep the indexes in step: when the second of three files is
  // passed over, the third is still entries[2].
  run.entries.push_back(result);
  if (!result.HasBlock()) return;
  OutputBatch batch(out);
  AppendReportBlock(out, path, result.BlockValue(), localVersion);
}

}  // namespace sumvane
