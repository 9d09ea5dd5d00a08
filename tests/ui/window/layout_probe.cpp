// Makes the main window as the program does, in a process of its own so that the system's DPI
// is the one Wine read when the process started, and prints its measured layout on one line.
#include <windows.h>

#include <cstdio>
#include <exception>

#include "platform/native_file_system.h"
#include "ui/sumvane.h"
#include "ui/unreadable_files_notifier.h"
#include "ui/window/measured_layout.h"
#include "widgets/application.h"
#include "widgets/taskbar_progress.h"

int main() {
  sumvane::NativeFileSystem droppedFiles(sumvane::SystemFolderView::Shell);
  sumvane::NativeFileSystem pickedFiles(sumvane::SystemFolderView::Process);
  sumvane::MessageBoxNotifier warnings;
  sumvane::widgets::TaskbarButtonProgress taskbar;
  sumvane::widgets::Application application;
  try {
    application.Initialize();
    auto& form = application.CreateForm<sumvane::TSumvanefrm>(
        sumvane::WindowServices{droppedFiles, pickedFiles, warnings, taskbar});
    form.Show();
    application.ProcessMessages();
    std::printf("%s\n", sumvane::testing::ToText(sumvane::testing::MeasureLayout(form)).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
