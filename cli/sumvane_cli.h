#pragma once

#include <vector>

#include "cli/file_services.h"
#include "cli/text_sink.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace sumvane {

// The whole program after the platform's entry point: reads the arguments, writes the blocks
// to `out` and the paths it passed over or could not read to `err`. Folders, patterns, the list
// of paths and the file of -o go through `disk`, the files to checksum through `files`. Returns
// the exit status: 0 when every path named a file and every file was read; 1 when a path named
// nothing or a folder, a file could not be read or `out` refused the text; 2 for wrong
// arguments, which are named on `err` in one line and a pointer to --help.
int RunSumvaneCli(std::vector<Path> arguments, TextSink& out, TextSink& err, FileServices& disk,
                  FileSystem& files);

}  // namespace sumvane
