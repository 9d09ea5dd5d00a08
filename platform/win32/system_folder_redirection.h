#pragma once

#include <windows.h>

#include "platform/system_folder_view.h"

namespace sumvane {

// On 64-bit Windows a 32-bit program that names C:\Windows\System32 is shown SysWOW64 instead.
// A path that the 64-bit shell delivered means what it means to every other program there, so
// it is looked up and opened with the redirection paused; one that the program's own Open
// dialog delivered means what the dialog showed, and is not. The pause holds for the calling
// thread and the guard's life only: a DLL loaded meanwhile would be the 64-bit one. A 64-bit
// process and 32-bit Windows have nothing to pause.
class SystemFolderRedirectionPause {
 public:
  // Pauses for names in the shell's view; the process's own view needs no pause.
  explicit SystemFolderRedirectionPause(SystemFolderView view)
      : paused_(view == SystemFolderView::Shell &&
                Wow64DisableWow64FsRedirection(&previous_) != FALSE) {}
  ~SystemFolderRedirectionPause() {
    // The caller may still want the error of the call made during the pause.
    const DWORD error = GetLastError();
    if (paused_) Wow64RevertWow64FsRedirection(previous_);
    SetLastError(error);
  }
  SystemFolderRedirectionPause(const SystemFolderRedirectionPause&) = delete;
  SystemFolderRedirectionPause& operator=(const SystemFolderRedirectionPause&) = delete;

 private:
  PVOID previous_ = nullptr;
  bool paused_;
};

}  // namespace sumvane
