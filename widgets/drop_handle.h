#pragma once

#include <windows.h>
#include <shellapi.h>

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
  // The whole name at `index`, however long: its length is asked for first.
  Path FileName(UINT index) const;
  void Release();

 private:
  HDROP drop_;
};

}  // namespace sumvane::widgets
