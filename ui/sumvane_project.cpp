// The program's start: the application object, then the main window, then the message loop.
#include <windows.h>

#include <exception>

#include "platform/native_file_system.h"
#include "ui/sumvane.h"
#include "ui/unreadable_files_notifier.h"
#include "widgets/application.h"
#include "widgets/taskbar_progress.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Made before the application, so that they outlive its window.
  sumvane::NativeFileSystem droppedFiles(sumvane::SystemFolderView::Shell);
  sumvane::NativeFileSystem pickedFiles(sumvane::SystemFolderView::Process);
  sumvane::MessageBoxNotifier warnings;
  sumvane::widgets::TaskbarButtonProgress taskbar;
  sumvane::widgets::Application application;
  try {
    application.Initialize();
    application.MainFormOnTaskBar = true;
    application.Title = L"Sumvane";
    application.CreateForm<sumvane::TSumvanefrm>(
        sumvane::WindowServices{droppedFiles, pickedFiles, warnings, taskbar});
    application.Run();
  } catch (const std::exception& error) {
    application.HandleException(nullptr, error);
    return 1;
  }
  return 0;
}
