#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/run_listener.h"
#include "core/run_tracker.h"
#include "ui/container_lines.h"
#include "ui/panel_text.h"
#include "ui/run_pace.h"
#include "ui/tick_clock.h"
#include "ui/window_parts.h"

namespace sumvane {

// A report run on the window's one thread, and everything it does to the window while it
// lasts. Between reads and between files it turns to the window's messages on the pace of
// RunPace, as a modal dialog's loop would, and stops at the user's word: Esc, or closing the
// window, which then closes once the run has ended. The window takes no new work until then:
// drops are released unread and Browse and Copy do nothing, and once the run is shown they
// are disabled, drops are refused, the text is read-only (still to be scrolled, selected and
// copied) and the cursor over the window says that it works. The panel and the taskbar button
// show how far the run is. One read of the clock per read paces both the look at the queue
// and the hand-over of the blocks to `lines`.
class WindowRun final : public RunListener {
 public:
  // What the run goes through, one entry after the other: the names of a drop, asked of the
  // shell and tested, or the files of the list, read for their checksums.
  enum class Stage { DroppedNames, Files };

  // `lines` takes the blocks of a run of files; `started` is when the user's command came, on
  // the window's clock: a run after a long intake is shown at once.
  WindowRun(WindowParts& window, ContainerLines* lines, std::size_t entries, Stage stage,
            RunPace::Clock::time_point started);
  // Gives the window back, and closes it when that was asked for during the run.
  ~WindowRun() override;
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  void BytesRead(std::size_t count) override;
  void EntryDone() override;
  void LongFile(std::optional<std::uint64_t> size) override;
  bool StopRequested() override { return stopRequested_; }
  // While the run's readers read, or wait on a disk: the thread has nothing else to do, and
  // shows what the run has done and answers other threads at once, not only on the pace.
  void Waiting() override;
  // Until the window's next look at its messages is due.
  std::chrono::nanoseconds UntilWaiting() override { return pace_.UntilLookDue(window_.clock()); }

  // Ends the run after the current read; the file being read gets no block.
  void Stop() { stopRequested_ = true; }
  // Turns to the window if that is due, between two steps of work that are neither reads nor
  // entries: the order of a drop's names, asked of the locale name by name.
  void Moment() { TurnToWindow(window_.clock()); }
  // Once the run has ended: hands the blocks still held back to the text area a slice at a time,
  // turning to the window between the slices, as while the run went on.
  void ShowHeldLines();
  // Whether the window shows the run: drops refused, commands disabled, progress told.
  bool Shown() const { return busy_.has_value(); }
  // Whether the window closes once the run has ended.
  bool Closing() const { return closing_; }

  // The run's answer to a message that reaches the window while it lasts, further up the
  // window's stack; none for a message the window handles as always.
  std::optional<LRESULT> Answer(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The window's look and input while a run is shown, given back by the destructor.
  class BusyWindow {
   public:
    explicit BusyWindow(WindowParts& window);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

   private:
    WindowParts& window_;
    HWND focus_;
  };

  void TurnToWindow(RunPace::Clock::time_point now);
  bool TakeStopKey(const MSG& message);
  void ShowProgress();

  WindowParts& window_;
  ContainerLines* lines_;
  Stage stage_;
  RunPace pace_;
  RunTracker tracker_;
  bool stopRequested_ = false;
  bool closing_ = false;
  bool taskbarShown_ = false;
  std::optional<BusyWindow> busy_;
};

}  // namespace sumvane
