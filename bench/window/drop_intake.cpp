// The window's intake of a drop of N names, and its parts alone: the names read in one pass
// through the drop's block, or asked of the shell one by one (DragQueryFileW, twice a name, for
// the length and for the name: each call walks the list from its first name), and the existence
// tests. The names are those of files that do not exist, in a folder that does, so that nothing
// is run after the intake and the time is the intake's own; the existence test costs a missing
// file about what it costs an existing one.
//   drop_intake.exe N window     the window's intake, e.g. of 20000 or 100000 names, between two
//                                rounds of the existence tests alone
//   drop_intake.exe N walk       the names read in one pass, then their existence tests
//   drop_intake.exe N calls      the names asked one by one, then their existence tests
//   drop_intake.exe N order      the names, as a drop in no order gives them, brought into
//                                the normal form, as the intake does with the names of files
//                                that exist (the window's intake above has none to sort)
// Prints the seconds. Needs a display for the window.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "core/file_list.h"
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
  const std::wstring mode = argc == 3 ? argv[2] : L"";
  if (mode != L"window" && mode != L"walk" && mode != L"calls" && mode != L"order") {
    std::fputs("usage: drop_intake N (window | walk | calls | order)\n", stderr);
    return 2;
  }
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
  const auto existenceTests = [&](const std::vector<Path>& tested) {
    return Seconds([&] {
      for (const Path& name : tested) static_cast<void>(files.IsExistingFile(name));
    });
  };
  if (mode == L"order") {
    std::vector<Path> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(36));
    const double ordering = Seconds([&] { sumvane::NormalizePathList(shuffled); });
    std::printf("%d names in no order: normal form %.3f s\n", count, ordering);
    return shuffled == names ? 0 : 1;
  }
  if (mode != L"window") {
    const sumvane::widgets::DropHandle drop(MakeDropHandle(names));
    const UINT dropped = drop.Count();
    std::vector<Path> read;
    const double reading = Seconds([&] {
      if (mode == L"walk") {
        read = drop.ReadNames(dropped).value_or(std::vector<Path>{});
        return;
      }
      read.reserve(dropped);
      for (UINT index = 0; index < dropped; ++index) read.push_back(drop.FileName(index));
    });
    if (read != names) {
      std::fputs("the names read are not the names dropped\n", stderr);
      return 1;
    }
    std::printf("%d names: %s %.3f s, existence tests %.2f s\n", count,
                mode == L"walk" ? "read in one pass" : "DragQueryFileW one by one", reading,
                existenceTests(read));
    return 0;
  }

  // The window as the program makes it.
  sumvane::ProgramServices services;
  sumvane::widgets::Application application;
  application.Initialize();
  auto& window = application.CreateForm<sumvane::TSumvanefrm>(services.ForWindow());
  window.Show();
  application.ProcessMessages();
  const double testsBefore = existenceTests(names);
  const HDROP drop = MakeDropHandle(names);
  const double intake = Seconds(
      [&] { SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0); });
  const double testsAfter = existenceTests(names);
  std::printf(
      "%d names: intake in the window %.2f s; existence tests alone %.2f s before it, %.2f s "
      "after; intake over their mean %.2f\n",
      count, intake, testsBefore, testsAfter, intake / ((testsBefore + testsAfter) / 2));
  return 0;
}
