#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <shobjidl.h>

#include "widgets/open_dialog.h"

namespace sumvane::widgets {

// The common item dialog's own flags for our options, FOS_FORCEFILESYSTEM always among them.
FILEOPENDIALOGOPTIONS DialogOptions(OpenOptions options);

}  // namespace sumvane::widgets
