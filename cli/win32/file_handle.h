#pragma once

#include <windows.h>

#include <utility>

#include "cli/file_services.h"

namespace sumvane {

// A handle of the system's, given back once by `Close` when its owner goes.
template <typename Close>
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (IsOpen()) Close()(handle_);
  }
  OwnedHandle(OwnedHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

struct CloseFile {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = OwnedHandle<CloseFile>;

// Everything from `file`'s position up to its end. A pipe whose writer has closed its end ends
// the bytes; any other failure cuts them.
FileBytes ReadAll(HANDLE file);

}  // namespace sumvane
