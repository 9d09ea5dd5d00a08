#include "widgets/open_dialog_options.h"

namespace sumvane::widgets {
namespace {

struct SystemFlag {
  OpenOption option;
  FILEOPENDIALOGOPTIONS flag;
};

// Every option and the system's flag for it: the one place where the two meet.
constexpr SystemFlag SystemFlags[] = {
    {OpenOption::AllowMultiSelect, FOS_ALLOWMULTISELECT},
    {OpenOption::FileMustExist, FOS_FILEMUSTEXIST},
};

}  // namespace

// The chosen files must have paths, so items that live outside the file system (in a phone,
// inside an archive) are not offered.
FILEOPENDIALOGOPTIONS DialogOptions(OpenOptions options) {
  FILEOPENDIALOGOPTIONS result = FOS_FORCEFILESYSTEM;
  for (const SystemFlag& known : SystemFlags) {
    if (options.Contains(known.option)) result |= known.flag;
  }
  return result;
}

}  // namespace sumvane::widgets
