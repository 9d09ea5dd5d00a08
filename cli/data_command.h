#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/file_services.h"
#include "cli/text_sink.h"
#include "core/file_list.h"
#include "platform/file_system.h"

namespace sumvane {

// The updater's data of --check or --update, read before anything else.
struct DataFile {
  Path path;  // full
  bool update = false;
  bool exists = true;  // false for a data file that --update is to make
  std::string bytes;
  std::unique_ptr<HeldFile> hold;  // for --update, from the read to the replacement
};

// Reads the data file that `line` names, holding it for --update; nothing, with the error on
// `err` and the run's status in `failedStatus`, when it cannot be read (for --check also when
// it does not exist) or may not be updated.
std::optional<DataFile> ReadDataFile(const CommandLine& line, FileServices& disk, TextSink& err,
                                     int& failedStatus);

// Runs over `fileList` as a plain run does, and in place of the blocks prints on `out` each file
// that is new or changed against `data`, each name of it that no file has, and a summary; for
// --update then adds to the data file what it lacks, through its hold, when the run
// read every file, every path named one, and no two files share a name. Returns the status:
// 0 when every file was read and (for --check) every checksum is known; 1 otherwise.
int RunDataCommand(const CommandLine& line, const DataFile& data, const PathList& fileList,
                   bool everyPathFound, FileSystem& files, TextSink& out, TextSink& err);

}  // namespace sumvane
