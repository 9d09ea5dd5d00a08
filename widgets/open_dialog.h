#pragma once

#include <windows.h>

#include <cstddef>
#include <initializer_list>
#include <string>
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

// The system's Open dialog for one or more existing files.
class OpenDialog {
 public:
  // `initialCapacity`: characters first offered for the chosen names; more are made room
  // for when the choice does not fit.
  explicit OpenDialog(HWND owner, std::size_t initialCapacity = 32768)
      : owner_(owner), capacity_(initialCapacity) {}
  OpenDialog(const OpenDialog&) = delete;
  OpenDialog& operator=(const OpenDialog&) = delete;

  OpenOptions Options;
  // Pairs of shown name and pattern parted by '|': "All files|*.*".
  std::wstring Filter;
  int FilterIndex = 1;
  std::wstring InitialDir;

  // Shows the dialog and waits: true when the user confirmed a choice, false when cancelled.
  // A choice too long for the buffer is never taken for a cancel: the buffer grows to the
  // length the dialog asked for and the dialog is shown again. Other failures throw.
  bool Execute();
  // The chosen files as full paths, in the dialog's order.
  const std::vector<Path>& Files() const { return files_; }

 private:
  void TakeChoice(const std::wstring& buffer);

  HWND owner_;
  std::size_t capacity_;
  std::vector<Path> files_;
};

}  // namespace sumvane::widgets
