#include "cli/run_checksums.h"

#include <algorithm>
#include <vector>

#include "cli/command_line.h"
#include "cli/messages.h"
#include "cli/shared_names.h"
#include "core/report_engine.h"
#include "platform/processor_count.h"

namespace sumvane {
namespace {

// Why a path gave no block, in words that say what to do.
std::string_view PassedOverBecause(PathView path, FileServices& disk) {
  if (disk.IsFolder(path)) return "passed over, a folder (use -r for the files under it)";
  if (!disk.Exists(path)) return "passed over, no such file";
  return "passed over, not a file";
}

}  // namespace

unsigned ThreadsForJobs(unsigned jobs) {
  return jobs == 0 ? std::min(UsableProcessorCount(), MaxJobs) : jobs;
}

CliRun RunChecksums(const PathList& fileList, const CliRunOptions& options, FileSystem& files,
                    FileServices& disk, OutputLines& blocks, ProgressLine* progress,
                    TextSink& err) {
  ReportOptions reading;
  if (options.jobs == 0) {
    // Builds run on disks of every kind: one that cannot tell, a container's overlay or a
    // share, keeps a reader for each processor, as most such disks read well in parallel.
    reading.workers = ThreadsForJobs(0);
    reading.workersOnAnUnknownDisk = reading.workers;
  } else {
    reading.workers = ThreadsForJobs(options.jobs);
  }
  reading.localVersion = options.localVersion;
  CliRun run;
  run.report = ProcessFileList(fileList, files, blocks, progress, reading);
  if (progress) progress->Hide();

  for (const Path& path : PassedOverPaths(fileList, run.report)) {
    Tell(err, PassedOverBecause(path, disk), path);
  }
  for (const Path& path : UnreadablePaths(fileList, run.report)) {
    Tell(err, "could not read, shown as 0", path);
  }
  // Views of the list, not copies: at a million files a copy of every path would be the run's
  // largest use of memory, at its very end.
  std::vector<PathView> withBlocks;
  withBlocks.reserve(run.report.entries.size());
  for (std::size_t i = 0; i < run.report.entries.size(); ++i) {
    if (run.report.entries[i].HasBlock()) withBlocks.push_back(fileList[i]);
  }
  run.namesShared = TellFilesSharingAName(withBlocks, err);
  run.everyFileRead = options.everyPathTaken && run.report.EveryEntryRead();
  return run;
}

}  // namespace sumvane
