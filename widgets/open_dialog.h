#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/path.h"
#include "widgets/flag_set.h"

namespace sumvane::widgets {

// The options of the Open dialog. These are our own names, plain 0, 1, 2 ... with no system's
// value behind them; the dialog turns them into the system's own flags in one table
// (open_dialog_options.h).
enum class OpenOption {
  AllowMultiSelect,  // several files may be picked at once
  FileMustExist,     // only names of existing files are accepted
};

using OpenOptions = FlagSet<OpenOption>;

// The system's Open dialog for one or more existing files: the common item dialog, the one
// the system shows its own programs with.
class OpenDialog {
 public:
  explicit OpenDialog(HWND owner) : owner_(owner) {}
  OpenDialog(const OpenDialog&) = delete;
  OpenDialog& operator=(const OpenDialog&) = delete;

  OpenOptions Options;
  // Pairs of shown name and pattern parted by '|': "All files|*.*".
  std::wstring Filter;
  int FilterIndex = 1;
  // The folder the dialog opens in; one that cannot be found leaves the choice to the system.
  std::wstring InitialDir;

  // Shows the dialog and waits: true when the user confirmed a choice of any number of files,
  // false when cancelled. A failure of the dialog throws ComError.
  bool Execute();
  // The chosen files as full paths, in the dialog's order, handed over: a second call gives none.
  std::vector<Path> TakeFiles() { return std::exchange(files_, {}); }

 private:
  HWND owner_;
  std::vector<Path> files_;
};

}  // namespace sumvane::widgets
