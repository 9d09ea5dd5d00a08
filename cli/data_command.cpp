#include "cli/data_command.h"

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

#include "cli/argument_paths.h"
#include "cli/messages.h"
#include "cli/output_text.h"
#include "cli/progress_line.h"
#include "cli/run_checksums.h"
#include "cli/shared_names.h"
#include "core/block_values.h"
#include "core/data_check.h"
#include "core/data_update.h"
#include "core/report.h"
#include "core/updater_data.h"
#include "platform/full_path.h"
#include "platform/text_compare.h"

namespace sumvane {
namespace {

// Names as the updater meets them on Windows, whatever the platform of the run: letter case
// aside.
constexpr PathComparison NameComparison = CompareTextIgnoringCase;

// The data as the check needs it. The names are looked up through views of the data's text,
// so the two live and die together.
struct DataKnowledge {
  DataKnowledge(std::string bytes, std::string_view lineEnd)
      : data(std::move(bytes), lineEnd), known(data, NameComparison) {}
  const UpdaterData data;
  const KnownChecksums known;
};

std::string Report(const std::vector<FileValue>& checked, const DataCheck& check,
                   std::string_view lineEnd) {
  std::string text;
  for (std::size_t i = 0; i < checked.size(); ++i) {
    if (check.standing[i] == Standing::Same) continue;
    text += check.standing[i] == Standing::New ? "new: " : "changed: ";
    text.append(OutputText(checked[i].path)).append(lineEnd);
  }
  for (const std::u16string& name : check.notInRun) {
    text.append("not in this run: ").append(OutputText(name)).append(lineEnd);
  }
  text += std::to_string(check.Count(Standing::Same)) + " same, " +
          std::to_string(check.Count(Standing::Changed)) + " changed, " +
          std::to_string(check.Count(Standing::New)) + " new, " +
          std::to_string(check.notInRun.size()) + " not in this run";
  return text.append(lineEnd);
}

}  // namespace

std::optional<DataFile> ReadDataFile(const CommandLine& line, FileServices& disk, TextSink& err,
                                     int& failedStatus) {
  DataFile data;
  data.update = line.updateData.has_value();
  data.path = FullPathMaker().FullPathOf(data.update ? *line.updateData : *line.checkData);
  FileBytes read;
  if (data.update) {
    HeldBytes held = disk.HoldForUpdate(data.path);
    if (!held.hold && held.refusal != ReplaceOutcome::Failed) {
      Tell(err, NotReplacedMessage(held.refusal, "the data file"), data.path);
      failedStatus = 1;
      return std::nullopt;
    }
    read = std::move(held.read);
    data.hold = std::move(held.hold);
  } else {
    read = disk.ReadWholeFile(data.path);
  }
  failedStatus = 2;
  // The first release's data does not exist yet: --update makes it.
  if (read.outcome == FileBytes::Outcome::Missing && data.update) {
    data.exists = false;
    return data;
  }
  if (read.outcome != FileBytes::Outcome::Read) {
    Tell(err,
         read.outcome == FileBytes::Outcome::Missing ? "no data file"
                                                     : "could not read the data file",
         data.path);
    err.Write("Try 'sumvane-cli --help' for more information.\n");
    return std::nullopt;
  }
  data.bytes = std::move(read.bytes);
  return data;
}

int RunDataCommand(const CommandLine& line, const DataFile& data, const PathList& fileList,
                   bool everyPathFound, FileSystem& files, TextSink& out, TextSink& err) {
  const std::string_view lineEnd = line.crlf ? "\r\n" : NativeLineEnd;
  // Reading the data and grouping its names costs about a third of what reading 10,000 small
  // files does; done after the run, that would all add to its time. The workers spend much of
  // theirs in the system, so this thread mostly takes up time that no one uses.
  std::future<std::unique_ptr<DataKnowledge>> knowledge =
      std::async(std::launch::async,
                 [&data, lineEnd] { return std::make_unique<DataKnowledge>(data.bytes, lineEnd); });
  BlockValues values;
  ReportRun run;
  {
    std::unique_ptr<ProgressLine> progress;
    if (err.IsTerminal()) progress = std::make_unique<ProgressLine>(err, fileList.size());
    run = RunChecksums(fileList, files, values, line.jobs, progress.get());
  }
  for (const Path& path : run.passedOver) Tell(err, "passed over, not a file", path);
  for (const Path& path : run.unreadable) Tell(err, "could not read, shown as 0", path);

  PathList paths = PathsWithBlocks(fileList, run);
  const bool namesShared = TellFilesSharingAName(paths, err);
  std::vector<FileValue> runFiles = values.Files(std::move(paths));

  const std::unique_ptr<DataKnowledge> read = knowledge.get();
  const UpdaterData& updaterData = read->data;
  const KnownChecksums& known = read->known;
  // A file that could not be read has no checksum to compare; it is named above.
  std::vector<FileValue> checked;
  checked.reserve(runFiles.size());
  bool namesHeld = true;
  for (FileValue& file : runFiles) {
    if (std::find(run.unreadable.begin(), run.unreadable.end(), file.path) !=
        run.unreadable.end()) {
      continue;
    }
    if (data.update && !updaterData.CanHoldName(FileNameOf(file.path))) {
      Tell(err, "a name the data file cannot hold", file.path);
      namesHeld = false;
    }
    checked.push_back(std::move(file));
  }
  const DataCheck check = CheckAgainstData(known, checked);
  const bool runSound =
      everyPathFound && run.passedOver.empty() && run.unreadable.empty() && !namesShared;
  if (!out.Write(Report(checked, check, lineEnd))) {
    err.Write("sumvane-cli: could not write the output\n");
    return 1;
  }
  if (!data.update) return runSound && check.UpToDate() ? 0 : 1;

  if (!runSound || !namesHeld) {
    Tell(err, "the data file is left as it was", data.path);
    return 1;
  }
  // Data that knows every file keeps its bytes and its time.
  if (check.UpToDate() && data.exists) return 0;
  const Replacement replacement = data.hold->Replace();
  ReplaceOutcome outcome = replacement.outcome;
  if (replacement.file) {
    outcome = replacement.file->Write(UpdatedData(updaterData, known, checked, check))
                  ? replacement.file->Commit()
                  : ReplaceOutcome::Failed;
  }
  if (outcome != ReplaceOutcome::Done) {
    Tell(err, NotReplacedMessage(outcome, "the data file"), data.path);
    return 1;
  }
  return 0;
}

}  // namespace sumvane
