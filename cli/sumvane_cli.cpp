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
#include "cli/stream_output_lines.h"
#include "core/file_list.h"
#include "core/report.h"
#include "platform/full_path.h"

namespace sumvane {
namespace {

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

std::string_view LineEndOf(const CommandLine& line) {
  return line.crlf ? "\r\n" : NativeLineEnd;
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
  // No pattern matched nothing, every folder of the walk was read, and every name can be
  // shown in a block.
  bool everyPathTaken;
};

// A name that would break its block in two, so that no updater could read it: Linux allows a
// line feed in a file name.
bool NoBlockCanHold(PathView path) {
  return FileNameOf(path).find_first_of(u"\r\n") != PathView::npos;
}

// Gathers the files, telling on `err` what named none or has a name that no block can hold, and
// leaves out those that the user's exclusions name and those of `leftOut`: the output file and
// the file beside it, which a walk through their folder would read half-written or as last
// run's, and the updater's data, which is no file of the release.
GatheredFiles GatherFileList(PathList paths, const CommandLine& line, std::span<const Path> leftOut,
                             FileServices& disk, TextSink& err) {
  // An empty name (an unset variable in a script) names nothing; made full, it would name the
  // current folder, which -r would walk.
  const std::size_t empty = std::erase_if(paths, [&](const Path& path) {
    if (!path.empty()) return false;
    Tell(err, "passed over, an empty name", u"\"\"");
    return true;
  });
  MakeFullPaths(paths);
  // The folders on the threads that will read the files: a walk of many small folders waits on
  // the system as the reading does.
  ExpandedPaths expanded = ExpandPaths(std::move(paths), line.recursive, line.exclusions, disk,
                                       ThreadsForJobs(line.jobs));
  if (!line.exclusions.Empty()) {
    std::erase_if(expanded.files, [&](const Path& path) {
      return line.exclusions.LeavesOutFile(FileNameOf(path));
    });
  }
  const std::size_t unholdable = std::erase_if(expanded.files, [&](const Path& path) {
    if (!NoBlockCanHold(path)) return false;
    Tell(err, "a name that no block can hold, left out", path);
    return true;
  });
  for (const Path& pattern : expanded.unmatched) Tell(err, "no file matches", pattern);
  for (const Path& folder : expanded.unreadableFolders) {
    Tell(err, "could not read the folder", folder);
  }
  GatheredFiles gathered{std::move(expanded.files), expanded.unmatched.empty() &&
                                                        expanded.unreadableFolders.empty() &&
                                                        unholdable == 0 && empty == 0};
  NormalizePathList(gathered.files, FileNameOrder);
  if (!leftOut.empty()) {
    std::erase_if(gathered.files, [&](const Path& path) {
      return std::any_of(leftOut.begin(), leftOut.end(),
                         [&](const Path& left) { return FileNameOrder.compare(path, left) == 0; });
    });
  }
  return gathered;
}

// Why the output file could not be begun. A folder on its way that does not exist is named:
// that is what the user has to make, or to spell again; any other failure of the system comes
// with the system's own words.
void TellOutputNotMade(const Replacement& made, PathView path, FileServices& disk, TextSink& err) {
  const std::size_t separator = path.find_last_of(FileNameSeparators);
  if (made.outcome == ReplaceOutcome::Failed && separator != PathView::npos) {
    // The root keeps its separator: "/", and "C:\" on Windows.
    const bool root = separator == 0 || path[separator - 1] == u':';
    const PathView folder = path.substr(0, root ? separator + 1 : separator);
    if (!disk.IsFolder(folder)) {
      Tell(err, "no such folder for the output file", folder);
      return;
    }
  }
  std::string what = NotReplacedMessage(made.outcome, "the output file");
  if (made.outcome == ReplaceOutcome::Failed && !made.reason.empty()) {
    what.append(" (").append(made.reason).append(")");
  }
  Tell(err, what, path);
}

// Lines that go nowhere: --check and --update present the run's results, not its blocks.
class UnwrittenLines final : public OutputLines {
 public:
  void Append(std::u16string_view) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
};

std::unique_ptr<ProgressLine> ProgressLineOn(TextSink& err, std::size_t entries) {
  return err.IsTerminal() ? std::make_unique<ProgressLine>(err, entries) : nullptr;
}

int CheckOrUpdate(const CommandLine& line, DataFile data, const GatheredFiles& gathered,
                  const CliRunOptions& options, FileSystem& files, FileServices& disk,
                  TextSink& out, TextSink& err) {
  DataReport report(std::move(data), LineEndOf(line));
  UnwrittenLines unwritten;
  const auto progress = ProgressLineOn(err, gathered.files.size());
  const CliRun run =
      RunChecksums(gathered.files, options, files, disk, unwritten, progress.get(), err);
  return report.Present(gathered.files, run.report, run.everyFileRead && !run.namesShared,
                        options.localVersion, out, err);
}

// Writes the blocks to the output file, or else to `out`. The names that two files share are
// told, not failed: the blocks are what was asked for, but the data made of them would be
// ambiguous.
int WriteBlocks(const CommandLine& line, const GatheredFiles& gathered,
                const CliRunOptions& options, OutputFile* output, FileSystem& files,
                FileServices& disk, TextSink& out, TextSink& err) {
  const auto progress = ProgressLineOn(err, gathered.files.size());
  StreamOutputLines blocks(output ? *output->file : out, LineEndOf(line), progress.get());
  const CliRun run =
      RunChecksums(gathered.files, options, files, disk, blocks, progress.get(), err);
  bool written = blocks.Flush();
  // A failed run leaves an old output file as it was, for the script to keep or drop; the
  // messages above say what went wrong.
  if (output && written && run.everyFileRead) {
    written = output->file->Commit() == ReplaceOutcome::Done;
  }
  if (!written) {
    if (output) {
      Tell(err, "could not write the output file", output->path);
    } else {
      err.Write(OutputWriteFailed);
    }
  }
  return run.everyFileRead && written ? 0 : 1;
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
    DataFileRead read = ReadDataFile(line, disk, err);
    if (!read.data) return read.failedStatus;
    data = std::move(read.data);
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
      TellOutputNotMade(made, output->path, disk, err);
      return 1;
    }
    leftOut.insert(leftOut.end(), {output->path, Path(output->file->TemporaryPath())});
  }
  const GatheredFiles gathered = GatherFileList(std::move(paths), line, leftOut, disk, err);
  const std::u16string localVersion =
      line.localVersion ? LocalVersionEnd(*line.localVersion) : Path(LocalVersionPlaceholder);
  const CliRunOptions options{line.jobs, localVersion, gathered.everyPathTaken};
  if (data) {
    return CheckOrUpdate(line, std::move(*data), gathered, options, files, disk, out, err);
  }
  return WriteBlocks(line, gathered, options, output ? &*output : nullptr, files, disk, out, err);
}

}  // namespace sumvane
