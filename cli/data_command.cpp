/*
 * Reads the updater's data for --check or --update, compares a finished run with it and, for
 * --update, writes the data back with what the run adds. ReadDataFile comes first and yields
 * either a DataFile or the exit status. DataReport takes that DataFile and parses it on its own
 * thread while the run goes on; Present then waits for the result, prints the report and decides
 * about the replacement. The hold taken at the read travels inside the DataFile, so it lasts until
 * the DataReport is gone.
 */
#include "cli/data_command.h"

#include <vector>

#include "cli/messages.h"
#include "cli/output_text.h"
#include "core/data_check.h"
#include "core/data_update.h"
#include "core/updater_data.h"
#include "platform/full_path.h"
#include "platform/text_compare.h"

namespace sumvane {

// Names as the updater meets them on Windows, whatever the platform of the run: letter case
// aside.
constexpr PathComparison NameComparison = CompareTextIgnoringCase;

// The data as the check needs it. The names are looked up through views of the data's text,
// so the two live and die together.
struct DataReport::Knowledge {
  Knowledge(std::string bytes, std::string_view lineEnd)
      : data(std::move(bytes), lineEnd), known(data, NameComparison) {}
  // Declared before `known`, so it is built first and destroyed last; swapping the two would leave
  // `known` built on data that does not exist yet.
  const UpdaterData data;
  const KnownChecksums known;
};

namespace {

std::string Report(const std::vector<FileValue>& checked, const DataCheck& check,
                   std::string_view lineEnd, const TextSink& out) {
  std::string text;
  for (std::size_t i = 0; i < checked.size(); ++i) {
    // `standing` runs parallel to `checked`, one item for each file. Unchanged files get no line
    // and show up only in the summary, as in "3 same, 1 changed, 0 new, 0 not in this run".
    if (check.standing[i] == Standing::Same) continue;
    text += check.standing[i] == Standing::New ? "new: " : "changed: ";
    text.append(ShownText(out, checked[i].path)).append(lineEnd);
  }
  for (const std::u16string& name : check.notInRun) {
    text.append("not in this run: ").append(ShownText(out, name)).append(lineEnd);
  }
  text += std::to_string(check.Count(Standing::Same)) + " same, " +
          std::to_string(check.Count(Standing::Changed)) + " changed, " +
          std::to_string(check.Count(Standing::New)) + " new, " +
          std::to_string(check.notInRun.size()) + " not in this run";
  return text.append(lineEnd);
}

// The files of the run read to their end, each with its checksum, and those that could not be
// read, which have none to compare and are named already.
struct RunFiles {
  std::vector<FileValue> read;
  std::vector<Path> unread;
};
// Relies on entry i of the run belonging to path i of `fileList`. Entries without a block land in
// neither list.
RunFiles ReadFiles(const PathList& fileList, const ReportResult& run) {
  RunFiles files;
  files.read.reserve(run.entries.size());
  for (std::size_t i = 0; i < run.entries.size(); ++i) {
    const EntryResult& entry = run.entries[i];
    if (!entry.HasBlock()) continue;
    if (entry.Unreadable()) {
      files.unread.push_back(fileList[i]);
    } else {
      files.read.push_back({fileList[i], entry.crc});
    }
  }
  return files;
}

}  // namespace

DataFileRead ReadDataFile(const CommandLine& line, FileServices& disk, TextSink& err) {
  DataFile data;
  data.update = line.updateData.has_value();
  // One of the two options must be given: without updateData, checkData is dereferenced unasked.
  data.path = FullPathMaker().FullPathOf(data.update ? *line.updateData : *line.checkData);
  FileBytes read;
  if (data.update) {
    HeldBytes held = disk.HoldForUpdate(data.path);
    // A refusal of Failed passes on purpose: `read` then carries the outcome Failed too and is
    // reported further down as a file that could not be read. Other refusals end here with status
    // 1.
    if (!held.hold && held.refusal != ReplaceOutcome::Failed) {
      Tell(err, NotReplacedMessage(held.refusal, "the data file"), data.path);
      return {std::nullopt, 1};
    }
    read = std::move(held.read);
    data.hold = std::move(held.hold);
  } else {
    read = disk.ReadWholeFile(data.path);
  }
  // The first release's data does not exist yet: --update makes it.
  if (read.outcome == FileBytes::Outcome::Missing && data.update) {
    // `bytes` stays empty, so the data is later parsed from an empty text.
    data.exists = false;
    return {std::move(data), 0};
  }
  if (read.outcome != FileBytes::Outcome::Read) {
    const int status = WrongArguments(
        err, (read.outcome == FileBytes::Outcome::Missing ? "no data file: "
                                                          : "could not read the data file: ") +
                 OutputText(data.path));
    return {std::nullopt, status};
  }
  data.bytes = std::move(read.bytes);
  return {std::move(data), 0};
}

DataReport::DataReport(DataFile data, std::string_view lineEnd)
    : data_(std::move(data)), lineEnd_(lineEnd) {
  // Started in the body, once `data_` and `lineEnd_` are set, because the thread reads both
  // through `this`.
  knowledge_ = std::async(std::launch::async,
                          [this] { return std::make_unique<Knowledge>(data_.bytes, lineEnd_); });
}

DataReport::~DataReport() {
  // The thread must finish before the members it reads go away. After Present the future is no
  // longer valid and there is nothing to wait for.
  if (knowledge_.valid()) knowledge_.wait();
}

int DataReport::Present(const PathList& fileList, const ReportResult& run, bool runSound,
                        std::u16string_view localVersion, TextSink& out, TextSink& err) {
  // get() empties the future, so Present can be called once per DataReport. An exception from the
  // parsing thread is thrown again here.
  const std::unique_ptr<Knowledge> read = knowledge_.get();
  const RunFiles files = ReadFiles(fileList, run);
  const std::vector<FileValue>& checked = files.read;
  bool namesHeld = true;
  if (data_.update) {
    for (const FileValue& file : checked) {
      if (!read->data.CanHoldName(FileNameOf(file.path))) {
        Tell(err, "a name the data file cannot hold", file.path);
        // The loop goes on, so that every such name is told in one run.
        namesHeld = false;
      }
    }
  }
  const DataCheck check = CheckAgainstData(read->known, checked, files.unread);
  // Comes before any replacement: when the report cannot be written, the data file stays
  // untouched.
  if (!out.Write(Report(checked, check, lineEnd_, out))) {
    err.Write(OutputWriteFailed);
    return 1;
  }
  if (!data_.update) return runSound && check.UpToDate() ? 0 : 1;

  // Tested ahead of UpToDate, so an unsound run returns 1 even when the data lacks nothing.
  if (!runSound || !namesHeld) {
    Tell(err, "the data file is left as it was", data_.path);
    return 1;
  }
  // Data that knows every file keeps its bytes and its time.
  if (check.UpToDate() && data_.exists) return 0;
  // Also reached when nothing is to be added but the file does not exist yet, which creates it.
  const Replacement replacement = data_.hold->Replace();
  ReplaceOutcome outcome = replacement.outcome;
  // Without a file, the outcome of Replace stands and picks the message. A failed Write never gets
  // to Commit.
  if (replacement.file) {
    outcome =
        replacement.file->Write(UpdatedData(read->data, read->known, checked, check, localVersion))
            ? replacement.file->Commit()
            : ReplaceOutcome::Failed;
  }
  if (outcome != ReplaceOutcome::Done) {
    Tell(err, NotReplacedMessage(outcome, "the data file"), data_.path);
    return 1;
  }
  return 0;
}

}  // namespace sumvane
