#pragma once

#include <span>

#include "cli/text_sink.h"
#include "platform/path.h"

namespace sumvane {

// Names on `err` every two of `paths` whose file names are one to the updater, which keys its
// data by name, letter case aside, as on Windows; true when there were any.
bool TellFilesSharingAName(std::span<const PathView> paths, TextSink& err);

}  // namespace sumvane
