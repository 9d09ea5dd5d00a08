#include "cli/sumvane_cli.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/argument_paths.h"
#include "cli/command_line.h"
#include "cli/data_command.h"
#include "cli/messages.h"
#include "cli/output_text.h"
#include "cli/path_expansion.h"
#include "cli/path_list_file.h"
#include "cli/progress_line.h"
#include "cli/run_checksums.h"
#include "cli/shared_names.h"
#include "cli/stream_output_lines.h"
#include "core/file_list.h"
#include "core/report.h"
#include "platform/full_path.h"

namespace sumvane {
namespace {

int WrongArguments(TextSink& err, std::string_view what) {
  err.Write("sumvane-cli: " + std::string(what) +
            "\nTry 'sumvane-cli --help' for more information.\n");
  return 2;
}

// The paths of --files-from after those of the command line; the error of a list that cannot be
// read or holds a line that names no path, before anything else is done.
std::optional<std::string> AddListedPaths(PathView listName, FileServices& disk,
                                          std::vector<Path>& paths) {
  const bool standardInput = listName == StandardInputName;
  const std::string shown = standardInput ? "standard input" : OutputText(listName);
  const FileBytes text = standardInput ? disk.ReadStandardInput() : disk.ReadWholeFile(listName);
  if (text.outcome != FileBytes::Outcome::Read) return "could not read the list of paths " + shown;
  PathListFile list = ParsePathList(text.bytes);
  if (list.invalidLine != 0) {
    return "line " + std::to_string(list.invalidLine) + " of " + shown + " is not valid UTF-8";
  }
  paths.insert(paths.end(), std::make_move_iterator(list.paths.begin()),
               std::make_move_iterator(list.paths.end()));
  return std::nullopt;
}

// The file of -o, made before anything is read: a run whose text has nowhere to go would be
// wasted.
struct OutputFile {
  Path path;
  std::unique_ptr<ReplacementFile> file;
};

// The files that the paths stand for, in the list's normal form.
struct GatheredFiles {
  PathList files;
  bool everyPathFound;  // no pattern matched nothing, every folder of the walk was read
};

// Gathers the files, telling on `err` what named none, and leaves out those of `leftOut`: the
// output file and the file beside it, which a walk through their folder would read half-written
// or as last run's, and the updater's data, which is no file of the release.
GatheredFiles GatherFileList(PathList paths, bool recursive, std::span<const Path> leftOut,
                             FileServices& disk, TextSink& err) {
  MakeFullPaths(paths);
  ExpandedPaths expanded = ExpandPaths(std::move(paths), recursive, disk);
  for (const Path& pattern : expanded.unmatched) Tell(err, "no file matches", pattern);
  for (const Path& folder : expanded.unreadableFolders) {
    Tell(err, "could not read the folder", folder);
  }
  GatheredFiles gathered{std::move(expanded.files),
                         expanded.unmatched.empty() && expanded.unreadableFolders.empty()};
  NormalizePathList(gathered.files, FileNameComparison);
  if (!leftOut.empty()) {
    std::erase_if(gathered.files, [&](const Path& path) {
      return std::any_of(leftOut.begin(), leftOut.end(),
                         [&](const Path& left) { return FileNameComparison(path, left) == 0; });
    });
  }
  return gathered;
}

// Checksums the files and writes their blocks to the output file or `out`, then tells on `err`
// what was passed over or not read; returns the status.
int WriteReport(const CommandLine& line, const GatheredFiles& gathered, OutputFile* output,
                FileSystem& files, TextSink& out, TextSink& err) {
  const PathList& fileList = gathered.files;
  TextSink& blocks = output ? *output->file : out;
  std::unique_ptr<ProgressLine> progress;
  if (err.IsTerminal()) progress = std::make_unique<ProgressLine>(err, fileList.size());
  ReportRun run;
  bool written;
  {
    StreamOutputLines report(blocks, line.crlf ? "\r\n" : NativeLineEnd, progress.get());
    run = RunChecksums(fileList, files, report, line.jobs, progress.get());
    written = report.Flush();
  }
  // A path that named nothing is as much a failure as a file that could not be read: a build
  // script with a mistyped name must not go on with a block missing.
  const bool everyFileRead =
      gathered.everyPathFound && run.passedOver.empty() && run.unreadable.empty();
  // A failed run leaves an old output file as it was, for the script to keep or drop; the
  // messages below say what went wrong.
  if (output && written && everyFileRead) {
    written = output->file->Commit() == ReplaceOutcome::Done;
  }
  progress.reset();  // wipes the line before the messages below

  for (const Path& path : run.passedOver) Tell(err, "passed over, not a file", path);
  for (const Path& path : run.unreadable) Tell(err, "could not read, shown as 0", path);
  // Told, not failed: the blocks are what was asked for, but the data made of them would be
  // ambiguous.
  TellFilesSharingAName(PathsWithBlocks(fileList, run), err);
  if (!written) {
    if (output) {
      Tell(err, "could not write the output file", output->path);
    } else {
      err.Write("sumvane-cli: could not write the output\n");
    }
  }
  return everyFileRead && written ? 0 : 1;
}

}  // namespace

int RunSumvaneCli(std::vector<Path> arguments, TextSink& out, TextSink& err, FileServices& disk,
                  FileSystem& files) {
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
    if (const auto error = AddListedPaths(*line.filesFrom, disk, paths)) {
      return WrongArguments(err, *error);
    }
  }
  std::optional<DataFile> data;
  if (line.checkData || line.updateData) {
    int failedStatus = 2;
    data = ReadDataFile(line, disk, err, failedStatus);
    if (!data) return failedStatus;
  }
  std::vector<Path> leftOut;
  if (data) leftOut.push_back(data->path);
  std::optional<OutputFile> output;
  if (line.output) {
    output.emplace();
    output->path = FullPathMaker().FullPathOf(*line.output);
    Replacement made = disk.Replace(output->path);
    output->file = std::move(made.file);
    if (!output->file) {
      Tell(err, NotReplacedMessage(made.outcome, "the output file"), output->path);
      return 1;
    }
  }
  OutputFile* const outputFile = output ? &*output : nullptr;
  if (output) leftOut.insert(leftOut.end(), {output->path, Path(output->file->TemporaryPath())});
  const GatheredFiles gathered =
      GatherFileList(std::move(paths), line.recursive, leftOut, disk, err);
  if (data) {
    return RunDataCommand(line, *data, gathered.files, gathered.everyPathFound, files, out, err);
  }
  return WriteReport(line, gathered, outputFile, files, out, err);
}

}  // namespace sumvane
