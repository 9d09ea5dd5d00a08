#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/run_progress.h"
#include "ui/panel_text.h"
#include "ui/run_pace.h"
#include "widgets/application.h"
#include "widgets/button.h"
#include "widgets/form.h"
#include "widgets/memo.h"
#include "widgets/panel.h"
#include "widgets/taskbar_progress.h"

namespace sumvane {

// The parts of the window that a long run changes, and gives back as they were when it ends.
struct RunWindowParts {
  widgets::Form& form;
  widgets::Memo& text;
  widgets::Panel& panel;
  widgets::Button& browse;
  widgets::Button& copy;
};

// A report run on the window's one thread that keeps the window alive: between reads and
// between files it turns to the window's messages on the pace of RunPace, as a modal dialog's
// loop would, and stops at the user's word. Once the run is shown, the window takes no new work
// until it ends: drops are refused, Browse and Copy are disabled and the text is read-only
// (still to be scrolled, selected and copied). The panel and the taskbar button show how far
// the run is, and the cursor over the window says that it works. Its progress is handed on to
// `lines`, which shows the blocks.
class WindowRun final : public RunProgress {
 public:
  // What the run goes through, one entry after the other: the names of a drop, asked of the
  // shell and tested, or the files of the list, read for their checksums.
  enum class Stage { DroppedNames, Files };

  // `started` is when the user's command came: a run after a long intake is shown at once.
  WindowRun(widgets::Application& application, const RunWindowParts& window,
            widgets::TaskbarProgress& taskbar, RunProgress& lines, std::size_t entries,
            Stage stage = Stage::Files, RunPace::Clock::time_point started = RunPace::Clock::now());
  // Gives the window back.
  ~WindowRun() override;
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  void BytesRead(std::size_t count) override;
  void EntryDone() override;
  void LongFile(std::optional<std::uint64_t> size) override;
  bool StopRequested() override { return stopRequested_; }

  // Ends the run after the current read; the file being read gets no block.
  void Stop() { stopRequested_ = true; }
  // Whether the window shows the run: drops refused, commands disabled, progress told.
  bool Shown() const { return busy_.has_value(); }

 private:
  // The window's look and input while a run is shown, given back by the destructor.
  class BusyWindow {
   public:
    explicit BusyWindow(const RunWindowParts& window);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

   private:
    const RunWindowParts& window_;
    HWND focus_;
  };

  void TurnToWindow();
  bool TakeStopKey(const MSG& message);
  void ShowProgress();

  widgets::Application& application_;
  const RunWindowParts window_;
  widgets::TaskbarProgress& taskbar_;
  RunProgress& lines_;
  Stage stage_;
  RunPace pace_;
  RunPosition position_;
  bool longFile_ = false;
  bool stopRequested_ = false;
  bool taskbarShown_ = false;
  std::optional<BusyWindow> busy_;
};

}  // namespace sumvane
