#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

namespace sumvane::widgets {

// The progress bar that Windows 7 and later draw on a window's taskbar button, as for a copy.
class TaskbarProgress {
 public:
  virtual ~TaskbarProgress() = default;
  // Fills the bar of `window`'s button to `done` of `total`.
  virtual void Show(HWND window, std::uint64_t done, std::uint64_t total) = 0;
  // Takes the bar away.
  virtual void Clear(HWND window) = 0;
};

// The system's own bar, through ITaskbarList3. Where the shell offers none (an older system, a
// desktop without a taskbar) it shows nothing: the bar only repeats what the window says.
class TaskbarButtonProgress final : public TaskbarProgress {
 public:
  TaskbarButtonProgress();
  ~TaskbarButtonProgress() override;
  TaskbarButtonProgress(const TaskbarButtonProgress&) = delete;
  TaskbarButtonProgress& operator=(const TaskbarButtonProgress&) = delete;

  void Show(HWND window, std::uint64_t done, std::uint64_t total) override;
  void Clear(HWND window) override;

 private:
  struct Shell;
  Shell* TheShell();

  std::unique_ptr<Shell> shell_;
  bool unavailable_ = false;
};

}  // namespace sumvane::widgets
