#include "ui/window_run.h"

#include <algorithm>

#include "widgets/drop_handle.h"

namespace sumvane {
namespace {

// The taskbar's bar counts files, and a long file in thousandths.
constexpr std::uint64_t StepsPerFile = 1000;

// The cursor follows at once, not only when the mouse next moves.
void RefreshCursor(HWND form) {
  POINT at;
  if (!GetCursorPos(&at)) return;
  const HWND under = WindowFromPoint(at);
  if (under && (under == form || IsChild(form, under))) {
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

}  // namespace

WindowRun::BusyWindow::BusyWindow(WindowParts& window) : window_(window), focus_(GetFocus()) {
  // A disabled button loses the focus, and the thread's keys then reach no control; the text
  // area, which stays enabled, holds them meanwhile, so that Esc is seen where Tab would go.
  if (focus_ == window_.browse.Handle() || focus_ == window_.copy.Handle()) {
    SetFocus(window_.text.Handle());
  }
  window_.ShowBusy();
  RefreshCursor(window_.form.Handle());
}

WindowRun::BusyWindow::~BusyWindow() {
  window_.ShowIdle();
  // The user's keys go back where they went. A window the user left meanwhile is not taken back:
  // its focus is none in this thread until it is activated again.
  if (focus_ && GetFocus() == window_.text.Handle() && IsWindow(focus_)) SetFocus(focus_);
  window_.ShowDropHint();
  RefreshCursor(window_.form.Handle());
}

WindowRun::WindowRun(WindowParts& window, ContainerLines* lines, std::size_t entries, Stage stage,
                     RunPace::Clock::time_point started)
    : window_(window), lines_(lines), stage_(stage), pace_(started), tracker_(entries) {}

WindowRun::~WindowRun() {
  if (taskbarShown_) window_.taskbar.Clear(window_.form.Handle());
  busy_.reset();
  if (closing_) PostMessageW(window_.form.Handle(), WM_CLOSE, 0, 0);
}

std::optional<LRESULT> WindowRun::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The run is further down this thread's stack: it must end before the window does.
      closing_ = true;
      Stop();
      return 0;
    case WM_DROPFILES:
      // A drop that comes all the same is released unread.
      widgets::DropHandle(reinterpret_cast<HDROP>(wParam)).Release();
      return 0;
    case WM_COMMAND:
      // Browse and Copy are disabled while the run is shown, and not to be clicked before.
      if (reinterpret_cast<HWND>(lParam) == window_.browse.Handle() ||
          reinterpret_cast<HWND>(lParam) == window_.copy.Handle()) {
        return 0;
      }
      return std::nullopt;
    case WM_SETCURSOR:
      if (busy_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        return TRUE;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void WindowRun::BytesRead(std::size_t count) {
  tracker_.BytesRead(count);
  const auto now = window_.clock();
  if (lines_) lines_->ShowIfDue(now);
  TurnToWindow(now);
}

void WindowRun::EntryDone() {
  tracker_.EntryDone();
  TurnToWindow(window_.clock());
}

void WindowRun::Waiting() {
  // The thread has nothing else to do: the text and the display catch up with the readers
  // before anyone is answered, off the pace that bounds their cost while blocks stream in.
  if (lines_ && lines_->Holding()) lines_->ShowSlice();
  if (busy_) ShowProgress();
  window_.application.ProcessSentMessages();
  TurnToWindow(window_.clock());
}

void WindowRun::ShowHeldLines() {
  // A run shown to its end shows how it ended, the last file done, before it gives the window back.
  if (busy_) ShowProgress();
  if (!lines_) return;
  while (lines_->Holding()) {
    lines_->ShowSlice();
    TurnToWindow(window_.clock());
  }
}

void WindowRun::LongFile(std::optional<std::uint64_t> size) {
  tracker_.LongFile(size);
}

void WindowRun::TurnToWindow(RunPace::Clock::time_point now) {
  if (!pace_.LookDue(now)) return;
  if (!pace_.Shown(now)) {
    window_.application.ProcessSentMessages();
    return;
  }
  if (!busy_) busy_.emplace(window_);
  if (pace_.DisplayDue(now)) ShowProgress();
  // The request to quit stays for the message loop, which the run must return to.
  if (!window_.application.ProcessMessages(
          [this](const MSG& message) { return TakeStopKey(message); })) {
    Stop();
  }
}

// Esc anywhere in the window stops the run; it goes no further, so that no control acts on it.
// While no control has the focus (the window activated after a drop from another program) the
// system sends keys to the window itself as system keys; Alt+Esc among them is the system's.
bool WindowRun::TakeStopKey(const MSG& message) {
  const HWND form = window_.form.Handle();
  if (message.wParam != VK_ESCAPE) return false;
  const bool altHeld = (HIWORD(message.lParam) & KF_ALTDOWN) != 0;
  if (message.message != WM_KEYDOWN && (message.message != WM_SYSKEYDOWN || altHeld)) {
    return false;
  }
  if (message.hwnd != form && !IsChild(form, message.hwnd)) return false;
  Stop();
  return true;
}

void WindowRun::ShowProgress() {
  const RunPosition position = tracker_.Position();
  if (stage_ == Stage::DroppedNames) {
    window_.panel.SetCaption(ReadingNamesText(position.file, position.files));
    return;
  }
  window_.panel.SetCaption(RunningText(position));
  // Files done, not the file shown: after the last one the bar is full.
  window_.taskbar.Show(window_.form.Handle(), tracker_.StepsDone(StepsPerFile),
                       position.files * StepsPerFile);
  taskbarShown_ = true;
}

}  // namespace sumvane
