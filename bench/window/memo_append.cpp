// Appends report blocks to the main window's text area, one batch per block as the report run
// does, and prints the time taken so far at growing counts: the time per thousand blocks
// stays level when appending costs the same however long the text is. Then it puts the same
// whole text into the emptied area at once, with one WM_SETTEXT and with one EM_REPLACESEL,
// which no way of appending can beat, and prints how the blocks compare with both.
//   cmake/wine-run build/win64/bench/window/memo_append.exe 100000   (with a display)
// A second argument stops the run after that many seconds.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "core/report.h"
#include "platform/native_file_system.h"
#include "platform/win32/wide_text.h"
#include "ui/container_lines.h"
#include "ui/sumvane.h"
#include "ui/unreadable_files_notifier.h"
#include "widgets/application.h"
#include "widgets/taskbar_progress.h"

namespace {

std::u16string PathOfBlock(int index) {
  const std::string digits = std::to_string(index);
  return u"C:\\Data\\Folder\\File " + std::u16string(digits.begin(), digits.end()) + u".bin";
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this process (the control works in it), steadier on a busy machine.
double ProcessSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto ticks = [](const FILETIME& t) {
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) / 1e7;
}

// Seconds that `put` takes to bring `text` into the emptied area, painted.
template <class Put>
double SecondsToPutWhole(HWND area, const std::u16string& text, Put put) {
  SetWindowTextW(area, L"");
  UpdateWindow(area);
  const auto start = std::chrono::steady_clock::now();
  put(reinterpret_cast<LPARAM>(sumvane::WideCString(text)));
  UpdateWindow(area);
  const double seconds = SecondsSince(start);
  if (static_cast<std::size_t>(GetWindowTextLengthW(area)) != text.size()) {
    std::printf("the area took the text only in part\n");
  }
  return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int blocks = argc > 1 ? _wtoi(argv[1]) : 100000;
  const double limitSeconds = argc > 2 ? _wtof(argv[2]) : 600;
  sumvane::NativeFileSystem files;
  sumvane::MessageBoxNotifier warnings;
  sumvane::widgets::TaskbarButtonProgress taskbar;
  sumvane::widgets::Application application;
  application.Initialize();
  auto& window = application.CreateForm<sumvane::TSumvanefrm>(
      sumvane::WindowServices{files, files, warnings, taskbar});
  // Text the user left without a line break, so that both cases of the append rule occur.
  SetWindowTextW(window.m_Container.Handle(), L"notes");
  sumvane::TextOutputLines expected(u"notes");
  auto lines = std::make_unique<sumvane::ContainerLines>(window.m_Container);

  std::printf("%8s %10s %14s %12s %14s\n", "blocks", "seconds", "ms_per_1000", "cpu_seconds",
              "cpu_ms_per_1000");
  const auto start = std::chrono::steady_clock::now();
  const double startCpu = ProcessSeconds();
  double lastSeconds = 0;
  double lastCpu = 0;
  int lastCount = 0;
  int next = 1000;
  for (int i = 1; i <= blocks; ++i) {
    const std::u16string path = PathOfBlock(i);
    {
      sumvane::OutputBatch batch(*lines);
      sumvane::AppendReportBlock(*lines, path, static_cast<std::uint32_t>(i) * 2654435761u);
    }
    sumvane::AppendReportBlock(expected, path, static_cast<std::uint32_t>(i) * 2654435761u);
    if (i == next || i == blocks) {
      const double seconds = SecondsSince(start);
      const double cpu = ProcessSeconds() - startCpu;
      std::printf("%8d %10.2f %14.1f %12.2f %14.1f\n", i, seconds,
                  1000 * 1000 * (seconds - lastSeconds) / (i - lastCount), cpu,
                  1000 * 1000 * (cpu - lastCpu) / (i - lastCount));
      lastCpu = cpu;
      std::fflush(stdout);
      lastSeconds = seconds;
      lastCount = i;
      next = next * 2 <= blocks || next == blocks ? next * 2 : blocks;
      if (seconds > limitSeconds) {
        std::printf("stopped after %.0f s\n", seconds);
        break;
      }
    }
  }
  lines.reset();  // the run's end: what is still held back is shown
  const double blockSeconds = SecondsSince(start);
  const std::u16string text = window.m_Container.Text();
  const bool same = text == expected.Text();
  std::printf("text: %zu characters, %s\n", text.size(), same ? "as expected" : "NOT as expected");

  const HWND area = window.m_Container.Handle();
  const double setText = SecondsToPutWhole(
      area, text, [&](LPARAM whole) { SendMessageW(area, WM_SETTEXT, 0, whole); });
  const double replaceSel = SecondsToPutWhole(area, text, [&](LPARAM whole) {
    SendMessageW(area, EM_SETSEL, 0, 0);
    SendMessageW(area, EM_REPLACESEL, FALSE, whole);
  });
  std::printf("blocks %.2f s, one WM_SETTEXT %.2f s, one EM_REPLACESEL %.2f s\n", blockSeconds,
              setText, replaceSel);
  std::printf("blocks / WM_SETTEXT %.2f, blocks / EM_REPLACESEL %.2f\n", blockSeconds / setText,
              blockSeconds / replaceSel);
  return same ? 0 : 1;
}
