// The window's report run, which turns to the window's messages on its pace, against the same
// run as the window made it before it did: the core's run straight into the text area. Both on
// the shown window in this one program under Wine, in alternating rounds, so that the
// difference is what turning to the window costs. (The drop's intake is the same for both and
// left out: the shell's DragQueryFileW walks the names from the first for every index.)
//   window_run.exe file PATH ROUNDS     one file, such as 4 GiB in the page cache
//   window_run.exe blocks N ROUNDS      N small files held in memory: the cost per block
//   window_run.exe folder PATH ROUNDS   every file under PATH, real files
// A fourth argument READERS runs the window's run with that many readers in place of the
// number its disk gives (one under Wine, whose disks do not say whether they seek).
// Prints the median seconds of each and their ratio. Needs a display.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/file_checksum.h"
#include "core/file_list.h"
#include "core/report_engine.h"
#include "platform/native_file_system.h"
#include "ui/container_lines.h"
#include "ui/sumvane.h"
#include "ui/tick_clock.h"
#include "ui/unreadable_files_notifier.h"
#include "ui/window_reading.h"
#include "ui/window_run.h"
#include "widgets/application.h"
#include "widgets/taskbar_progress.h"

namespace {

using sumvane::FileSystem;
using sumvane::Path;
using sumvane::PathView;

// Small files held in memory, so that the run's own cost per block is not lost among the
// system's cost of opening files.
class MemoryFiles final : public FileSystem {
 public:
  void Add(Path path, std::string content) { files_[std::move(path)] = std::move(content); }

  bool IsExistingFile(PathView path) const override { return files_.count(Path(path)) != 0; }
  Handle OpenForReading(PathView path) override {
    const auto found = files_.find(Path(path));
    if (found == files_.end()) return NoHandle;
    open_.push_back({&found->second, 0});
    return static_cast<Handle>(open_.size() - 1);
  }
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    Open& open = open_[static_cast<std::size_t>(file)];
    const std::size_t count = std::min(buffer.size(), open.content->size() - open.at);
    std::memcpy(buffer.data(), open.content->data() + open.at, count);
    open.at += count;
    return static_cast<std::ptrdiff_t>(count);
  }
  void Close(Handle) override {}
  std::optional<std::uint64_t> SizeOf(Handle file) override {
    return open_[static_cast<std::size_t>(file)].content->size();
  }
  bool MoveTo(Handle, std::uint64_t) override { return false; }
  Handle Reopen(Handle) override { return NoHandle; }
  void Forget() { open_.clear(); }

 private:
  struct Open {
    const std::string* content;
    std::size_t at;
  };
  std::map<Path, std::string> files_;
  std::vector<Open> open_;
};

// The window's run: the core's run on readers as the window starts them (or `readers`), told to
// a WindowRun, which records the blocks and turns to the window on its pace.
void RunAsNow(sumvane::TSumvanefrm& window, const sumvane::PathList& list, FileSystem& fs,
              unsigned readers) {
  sumvane::ContainerLines lines(window.m_Container);
  sumvane::WindowRun watched(window.RunParts(), &lines, list.size(),
                             sumvane::WindowRun::Stage::Files, sumvane::TickClock::now());
  const sumvane::FileChecksum checksum = [&fs](PathView path, std::uint32_t& crc,
                                               sumvane::RunListener* reads) {
    return sumvane::ReadFileCrc32(fs, path, crc, reads);
  };
  sumvane::ReportOptions reading = sumvane::WindowReading(checksum);
  if (readers != 0) {
    reading.workers = readers;
    reading.workersOnAnUnknownDisk = readers;
  }
  sumvane::ProcessFileList(list, fs, lines, &watched, reading);
}

// The text area told of every read, so that blocks before a long read show during it, as the
// window's run tells it; and nothing more.
class ReadsToLines final : public sumvane::RunListener {
 public:
  explicit ReadsToLines(sumvane::ContainerLines& lines) : lines_(lines) {}
  void BytesRead(std::size_t) override { lines_.ShowIfDue(sumvane::TickClock::now()); }
  void EntryDone() override {}

 private:
  sumvane::ContainerLines& lines_;
};

// The same run as the window made it before it turned to its messages.
void RunAsBefore(sumvane::TSumvanefrm& window, const sumvane::PathList& list, FileSystem& fs) {
  sumvane::ContainerLines lines(window.m_Container);
  ReadsToLines reads(lines);
  sumvane::ProcessFileList(list, fs, lines, &reads);
}

template <class Run>
double Seconds(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4 && argc != 5) {
    std::fputs("usage: window_run (file PATH | blocks N | folder PATH) ROUNDS [READERS]\n", stderr);
    return 2;
  }
  const std::wstring mode = argv[1];
  const int rounds = std::max(1, _wtoi(argv[3]));
  const unsigned readers = argc == 5 ? static_cast<unsigned>(std::max(1, _wtoi(argv[4]))) : 0;
  sumvane::NativeFileSystem native;
  MemoryFiles memory;
  sumvane::PathList paths;
  if (mode == L"blocks") {
    for (int i = 0, n = _wtoi(argv[2]); i < n; ++i) {
      const std::string digits = std::to_string(1000000 + i);
      paths.push_back(u"C:\\Data\\Folder\\File " + Path(digits.begin(), digits.end()) + u".bin");
      memory.Add(paths.back(), "content " + digits);
    }
  } else if (mode == L"folder") {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[2])) {
      if (!entry.is_regular_file()) continue;
      const std::wstring path = entry.path().wstring();
      paths.push_back(Path(path.begin(), path.end()));
    }
  } else {
    const std::wstring path = argv[2];
    paths.push_back(Path(path.begin(), path.end()));
  }
  sumvane::NormalizePathList(paths);
  FileSystem& fs = mode == L"blocks" ? static_cast<FileSystem&>(memory) : native;

  sumvane::MessageBoxNotifier warnings;
  sumvane::widgets::TaskbarButtonProgress taskbar;
  sumvane::widgets::Application application;
  application.Initialize();
  auto& window = application.CreateForm<sumvane::TSumvanefrm>(
      sumvane::WindowServices{fs, fs, warnings, taskbar});
  window.Show();
  application.ProcessMessages();

  std::vector<double> windowRun;
  std::vector<double> before;
  for (int round = 0; round < rounds; ++round) {
    for (const bool now : {round % 2 == 0, round % 2 != 0}) {
      SetWindowTextW(window.m_Container.Handle(), L"");
      memory.Forget();
      if (now) {
        windowRun.push_back(Seconds([&] { RunAsNow(window, paths, fs, readers); }));
      } else {
        before.push_back(Seconds([&] { RunAsBefore(window, paths, fs); }));
      }
      application.ProcessMessages();
    }
  }
  const double a = Median(windowRun);
  const double b = Median(before);
  const double bestA = *std::min_element(windowRun.begin(), windowRun.end());
  const double bestB = *std::min_element(before.begin(), before.end());
  std::printf(
      "%zu files: window run %.4f s, as before %.4f s, ratio %.4f (medians of %d rounds); "
      "best %.4f s and %.4f s, ratio %.4f\n",
      paths.size(), a, b, a / b, rounds, bestA, bestB, bestA / bestB);
  return 0;
}
