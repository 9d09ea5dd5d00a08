#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/path.h"

namespace sumvane::widgets {

// The options of the Open dialog, numbered by their place in the option set.
enum class OpenOption : unsigned {
  AllowMultiSelect = 1u << 6,  // several files may be picked at once
  FileMustExist = 1u << 9,     // only names of existing files are accepted
};

class OpenOptions {
 public:
  OpenOptions() = default;
  OpenOptions(std::initializer_list<OpenOption> options) {
    for (OpenOption o : options) bits_ |= static_cast<unsigned>(o);
  }
  bool Contains(OpenOption o) const { return (bits_ & static_cast<unsigned>(o)) != 0; }
  unsigned Bits() const { return bits_; }

 private:
  unsigned bits_ = 0;
};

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
  // The chosen files as full paths, in the dialog's order.
  const std::vector<Path>& Files() const { return files_; }
  // The chosen files handed over, leaving none behind.
  std::vector<Path> TakeFiles() { return std::exchange(files_, {}); }

 private:
  HWND owner_;
  std::vector<Path> files_;
};

}  // namespace sumvane::widgets
