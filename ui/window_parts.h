#pragma once

#include <utility>

#include "ui/tick_clock.h"
#include "widgets/application.h"
#include "widgets/button.h"
#include "widgets/form.h"
#include "widgets/memo.h"
#include "widgets/panel.h"
#include "widgets/taskbar_progress.h"

namespace sumvane {

// The parts of the window that its runs use and change, bundled once by the window for all of
// them, and the one owner of what both the window and a run switch: whether the window takes
// drops (from its creation to its destruction, but not while a run is shown), whether the user
// can start work (Browse, Copy, a changed text), and the panel's hint.
class WindowParts {
 public:
  WindowParts(widgets::Application& application, widgets::Form& form, widgets::Memo& text,
              widgets::Panel& panel, widgets::Button& browse, widgets::Button& copy,
              widgets::TaskbarProgress& taskbar, TickSource clock)
      : application(application),
        form(form),
        text(text),
        panel(panel),
        browse(browse),
        copy(copy),
        taskbar(taskbar),
        clock(std::move(clock)) {}
  WindowParts(const WindowParts&) = delete;
  WindowParts& operator=(const WindowParts&) = delete;

  // The window's handle was made, or is about to go.
  void Created();
  void Destroyed();
  // A run is shown: the window takes no new work, and its text is read-only.
  void ShowBusy();
  // The run is no longer shown: the window takes work again.
  void ShowIdle();
  // The panel's words between runs.
  void ShowDropHint();

  widgets::Application& application;
  widgets::Form& form;
  widgets::Memo& text;
  widgets::Panel& panel;
  widgets::Button& browse;
  widgets::Button& copy;
  widgets::TaskbarProgress& taskbar;
  const TickSource clock;  // WindowServices::runClock

 private:
  void TakeDrops();

  bool created_ = false;
  bool busy_ = false;
};

}  // namespace sumvane
