// The window's intake of a drop of N names, and what its calls take alone: the shell's
// DragQueryFileW (asked twice a name, for the length and for the name: each call walks the
// list from its first name) and the existence test. The names are those of files that do not
// exist, in a folder that does, so that nothing is run after the intake and the time is the
// intake's own; the existence test costs a missing file about what it costs an existing one.
//   drop_intake.exe N window     the window's intake, e.g. of 20000 or 100000 names
//   drop_intake.exe N calls      the calls alone
// Prints the seconds. Needs a display for the window.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "support/shell_drop.h"
#include "ui/program_services.h"
#include "ui/sumvane.h"
#include "ui/unreadable_files_notifier.h"
#include "widgets/application.h"
#include "widgets/drop_handle.h"
#include "widgets/taskbar_progress.h"

namespace {

using sumvane::Path;

using sumvane::testing::MakeDropHandle;

template <class Work>
double Seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: drop_intake N (window | calls)\n", stderr);
    return 2;
  }
  const bool inWindow = std::wstring(argv[2]) == L"window";
  const int count = _wtoi(argv[1]);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::vector<Path> names;
  for (int i = 0; i < count; ++i) {
    const std::wstring name =
        std::wstring(folder) + L"sumvane-drop-" + std::to_wstring(100000 + i) + L".bin";
    names.emplace_back(name.begin(), name.end());
  }

  sumvane::NativeFileSystem files(sumvane::SystemFolderView::Shell);
  if (!inWindow) {
    const sumvane::widgets::DropHandle drop(MakeDropHandle(names));
    const UINT dropped = drop.Count();
    std::vector<Path> asked;
    asked.reserve(dropped);
    const double calls = Seconds([&] {
      for (UINT index = 0; index < dropped; ++index) asked.push_back(drop.FileName(index));
    });
    const double tests = Seconds([&] {
      for (const Path& name : asked) static_cast<void>(files.IsExistingFile(name));
    });
    std::printf("%d names alone: DragQueryFileW %.2f s, existence tests %.2f s\n", count, calls,
                tests);
    return 0;
  }

  // The window as the program makes it.
  sumvane::ProgramServices services;
  sumvane::widgets::Application application;
  application.Initialize();
  auto& window = application.CreateForm<sumvane::TSumvanefrm>(services.ForWindow());
  window.Show();
  application.ProcessMessages();
  const HDROP drop = MakeDropHandle(names);
  const double intake = Seconds(
      [&] { SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0); });
  std::printf("%d names: intake in the window %.2f s\n", count, intake);
  return 0;
}
