#pragma once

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
};

// Reads the data file that `line` names; nothing, with the error on `err`, when it cannot be
// read (for --check also when it does not exist).
std::optional<DataFile> ReadDataFile(const CommandLine& line, FileServices& disk, TextSink& err);

// Runs over `fileList` as a plain run does, and in place of the blocks prints on `out` each file
// that is new or changed against `data`, each name of it that no file has, and a summary; for
// --update then adds to the data file what it lacks, through a file beside it, when the run
// read every file, every path named one, and no two files share a name. Returns the status:
// 0 when every file was read and (for --check) every checksum is known; 1 otherwise.
int RunDataCommand(const CommandLine& line, const DataFile& data, const PathList& fileList,
                   bool everyPathFound, FileServices& disk, FileSystem& files, TextSink& out,
                   TextSink& err);

}  // namespace sumvane
