#include "cli/sumvane_cli.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "cli/argument_paths.h"
#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/output_text.h"
#include "cli/path_expansion.h"
#include "cli/path_list_file.h"
#include "cli/progress_line.h"
#include "cli/stream_output_lines.h"
#include "core/file_list.h"
#include "core/parallel_report.h"
#include "core/report.h"
#include "platform/full_path.h"
#include "platform/native_file_system.h"
#include "platform/processor_count.h"

namespace sumvane {
namespace {

void Tell(TextSink& err, std::string_view what, PathView path) {
  err.Write("sumvane-cli: " + std::string(what) + ": " + OutputText(path) + "\n");
}

int WrongArguments(TextSink& err, std::string_view what) {
  err.Write("sumvane-cli: " + std::string(what) +
            "\nTry 'sumvane-cli --help' for more information.\n");
  return 2;
}

// The paths of --files-from after those of the command line; the error of a list that cannot be
// read or holds a line that names no path, before anything else is done.
std::optional<std::string> AddListedPaths(PathView listName, std::vector<Path>& paths) {
  const std::string shown = listName == StandardInputName ? "standard input" : OutputText(listName);
  const auto text = ReadPathListFile(listName);
  if (!text) return "could not read the list of paths " + shown;
  PathListFile list = ParsePathList(*text);
  if (list.invalidLine != 0) {
    return "line " + std::to_string(list.invalidLine) + " of " + shown + " is not valid UTF-8";
  }
  paths.insert(paths.end(), std::make_move_iterator(list.paths.begin()),
               std::make_move_iterator(list.paths.end()));
  return std::nullopt;
}

// The output file and the file beside it are never checksummed: a walk through their folder
// would read a half-written text, or last run's.
void LeaveOut(PathList& fileList, const OutputFile& output, PathView outputPath) {
  std::erase_if(fileList, [&](const Path& path) {
    return FileNameComparison(path, outputPath) == 0 ||
           FileNameComparison(path, output.TemporaryPath()) == 0;
  });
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
      return WrongArguments(err, line.error);
    case CommandLine::Action::Report:
      break;
  }

  // Moved, never copied: with many thousands of paths, copies would be most of the memory.
  PathList paths = std::move(line.paths);
  if (line.filesFrom) {
    if (const auto error = AddListedPaths(*line.filesFrom, paths)) {
      return WrongArguments(err, *error);
    }
  }

  // Made before anything is read: a run whose text has nowhere to go would be wasted.
  std::unique_ptr<OutputFile> outputFile;
  Path outputPath;
  if (line.output) {
    outputPath = FullPathMaker().FullPathOf(*line.output);
    outputFile = std::make_unique<OutputFile>(outputPath);
    if (!outputFile->IsOpen()) {
      Tell(err, "could not write the output file", outputPath);
      return 1;
    }
  }
  TextSink& blocks = outputFile ? *outputFile : out;

  MakeFullPaths(paths);
  ExpandedPaths expanded = ExpandPaths(std::move(paths), line.recursive);
  for (const Path& pattern : expanded.unmatched) Tell(err, "no file matches", pattern);
  for (const Path& folder : expanded.unreadableFolders) {
    Tell(err, "could not read the folder", folder);
  }
  PathList fileList = std::move(expanded.files);
  NormalizePathList(fileList, FileNameComparison);
  if (outputFile) LeaveOut(fileList, *outputFile, outputPath);

  std::unique_ptr<ProgressLine> progress;
  if (err.IsTerminal()) progress = std::make_unique<ProgressLine>(err, fileList.size());
  NativeFileSystem fs;
  ReportRun run;
  bool written;
  {
    StreamOutputLines report(blocks, line.crlf ? "\r\n" : NativeLineEnd, progress.get());
    const unsigned jobs = line.jobs != 0 ? line.jobs : std::min(UsableProcessorCount(), MaxJobs);
    run = jobs == 1 ? ProcessFileList(fileList, fs, report, progress.get())
                    : ProcessFileListInParallel(fileList, fs, report, {jobs}, progress.get());
    written = report.Flush();
  }
  // A path that named nothing is as much a failure as a file that could not be read: a build
  // script with a mistyped name must not go on with a block missing.
  const bool everyFileRead = expanded.unmatched.empty() && expanded.unreadableFolders.empty() &&
                             run.passedOver.empty() && run.unreadable.empty();
  // A failed run leaves an old output file as it was, for the script to keep or drop; the
  // messages below say what went wrong.
  if (outputFile && written && everyFileRead) written = outputFile->Commit();
  progress.reset();  // wipes the line before the messages below

  for (const Path& path : run.passedOver) Tell(err, "passed over, not a file", path);
  for (const Path& path : run.unreadable) Tell(err, "could not read, shown as 0", path);
  if (!written) {
    if (outputFile) {
      Tell(err, "could not write the output file", outputPath);
    } else {
      err.Write("sumvane-cli: could not write the output\n");
    }
  }
  return everyFileRead && written ? 0 : 1;
}

}  // namespace sumvane
