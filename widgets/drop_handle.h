#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <optional>
#include <vector>

#include "platform/path.h"

namespace sumvane::widgets {

// The shell's handle to the names dropped on a window, released with DragFinish once.
class DropHandle {
 public:
  explicit DropHandle(HDROP drop) : drop_(drop) {}
  ~DropHandle() { Release(); }
  DropHandle(const DropHandle&) = delete;
  DropHandle& operator=(const DropHandle&) = delete;

  UINT Count() const;
  // The `count` names, in the drop's order, read in one pass through the handle's memory; none
  // when that memory is not the block the shell makes (ReadDropFileNames), whose names the shell's
  // calls then give one by one (FileName).
  std::optional<std::vector<Path>> ReadNames(UINT count) const;
  // The whole name at `index`, however long: its length is asked for first. The shell walks its
  // list from the first name for every call.
  Path FileName(UINT index) const;
  void Release();

 private:
  HDROP drop_;
};

}  // namespace sumvane::widgets
