#pragma once

#include "platform/native_file_system.h"
#include "ui/sumvane.h"
#include "ui/unreadable_files_notifier.h"
#include "widgets/taskbar_progress.h"

namespace sumvane {

// The system's own services for the main window, as the program gives them: made before the
// application object, so that they outlive its window.
struct ProgramServices {
  NativeFileSystem droppedFiles{SystemFolderView::Shell};
  NativeFileSystem pickedFiles{SystemFolderView::Process};
  MessageBoxNotifier warnings;
  widgets::TaskbarButtonProgress taskbar;

  WindowServices ForWindow() { return {droppedFiles, pickedFiles, warnings, taskbar}; }
};

}  // namespace sumvane
