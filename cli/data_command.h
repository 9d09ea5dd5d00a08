#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/file_services.h"
#include "cli/text_sink.h"
#include "core/file_list.h"
#include "core/report.h"

namespace sumvane {

// The updater's data of --check or --update, read before anything else.
struct DataFile {
  Path path;  // full
  bool update = false;
  bool exists = true;  // false for a data file that --update is to make
  std::string bytes;
  std::unique_ptr<HeldFile> hold;  // for --update, from the read to the replacement
};

// The data file read, or the status of the run that cannot go on without it.
struct DataFileRead {
  std::optional<DataFile> data;
  int failedStatus = 0;  // when there is no data: 2 when it cannot be read, 1 when refused
};

// Reads the data file that `line` names, holding it for --update; no data, with the error on
// `err`, when it cannot be read (for --check also when it does not exist) or may not be
// updated.
DataFileRead ReadDataFile(const CommandLine& line, FileServices& disk, TextSink& err);

// What --check and --update make of a run: in place of the blocks, each file that is new or
// changed against the data, each name of it that no file has, and a summary; for --update then
// the data brought up to date.
class DataReport {
 public:
  // Starts reading the data and grouping its names, on a thread of its own: that costs a good
  // part of what reading the files does (docs/performance.md), and the run's workers, which
  // spend much of their time in the system, leave that thread's time unused.
  DataReport(DataFile data, std::string_view lineEnd);
  ~DataReport();
  DataReport(const DataReport&) = delete;
  DataReport& operator=(const DataReport&) = delete;

  // Prints the report of `run`, the run over `fileList`, on `out`; for --update then adds to the
  // data file what it lacks (each checksum line ending in `localVersion`), through its hold,
  // when `runSound` (the run read every file, every path named one, and no two files share
  // a name). Returns the status: 0 when every file was read and (for --check) every checksum is
  // known; 1 otherwise.
  int Present(const PathList& fileList, const ReportResult& run, bool runSound,
              std::u16string_view localVersion, TextSink& out, TextSink& err);

 private:
  struct Knowledge;
  const DataFile data_;
  const std::string lineEnd_;
  std::future<std::unique_ptr<Knowledge>> knowledge_;
};

}  // namespace sumvane
