#include "cli/sumvane_cli.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cli/argument_paths.h"
#include "cli/command_line.h"
#include "cli/output_text.h"
#include "cli/progress_line.h"
#include "cli/stream_output_lines.h"
#include "core/file_list.h"
#include "core/parallel_report.h"
#include "core/report.h"
#include "platform/native_file_system.h"
#include "platform/processor_count.h"

namespace sumvane {
namespace {

void Tell(TextSink& err, std::string_view what, PathView path) {
  err.Write("sumvane-cli: " + std::string(what) + ": " + OutputText(path) + "\n");
}

}  // namespace

int RunSumvaneCli(std::vector<Path> arguments, TextSink& out, TextSink& err) {
  CommandLine line = ParseCommandLine(std::move(arguments));
  switch (line.action) {
    case CommandLine::Action::Help:
      out.Write(UsageText());
      return 0;
    case CommandLine::Action::Version:
      out.Write("sumvane-cli " SUMVANE_VERSION "\n");
      return 0;
    case CommandLine::Action::UsageError:
      err.Write("sumvane-cli: " + line.error +
                "\nTry 'sumvane-cli --help' for more information.\n");
      return 2;
    case CommandLine::Action::Report:
      break;
  }

  // Moved, never copied: with many thousands of paths, copies would be most of the memory.
  PathList fileList = std::move(line.paths);
  MakeFullPaths(fileList);
  NormalizePathList(fileList, FileNameComparison);

  std::unique_ptr<ProgressLine> progress;
  if (err.IsTerminal()) progress = std::make_unique<ProgressLine>(err, fileList.size());
  NativeFileSystem fs;
  ReportRun run;
  bool written;
  {
    StreamOutputLines report(out, line.crlf ? "\r\n" : NativeLineEnd, progress.get());
    const unsigned jobs = line.jobs != 0 ? line.jobs : std::min(UsableProcessorCount(), MaxJobs);
    run = jobs == 1 ? ProcessFileList(fileList, fs, report, progress.get())
                    : ProcessFileListInParallel(fileList, fs, report, {jobs}, progress.get());
    written = report.Flush();
  }
  progress.reset();  // wipes the line before the messages below

  for (const Path& path : run.passedOver) Tell(err, "passed over, not a file", path);
  for (const Path& path : run.unreadable) Tell(err, "could not read, shown as 0", path);
  if (!written) err.Write("sumvane-cli: could not write the output\n");
  // A path that named nothing is as much a failure as a file that could not be read: a build
  // script with a mistyped name must not go on with a block missing.
  return run.passedOver.empty() && run.unreadable.empty() && written ? 0 : 1;
}

}  // namespace sumvane
