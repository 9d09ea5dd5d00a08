/*
 * Switches the window's controls and drops between idle and busy; a change of either flag takes
 * effect on drops only through the TakeDrops call after it.
 */
#include "ui/window_parts.h"

#include <shellapi.h>

#include "ui/panel_text.h"

namespace sumvane {

void WindowParts::Created() {
  created_ = true;
  TakeDrops();
}

void WindowParts::Destroyed() {
  created_ = false;
  TakeDrops();
}

void WindowParts::ShowBusy() {
  busy_ = true;
  TakeDrops();
  browse.SetEnabled(false);
  copy.SetEnabled(false);
  text.SetReadOnly(true);
}

void WindowParts::ShowIdle() {
  text.SetReadOnly(false);
  copy.SetEnabled(true);
  browse.SetEnabled(true);
  busy_ = false;
  TakeDrops();
}

void WindowParts::ShowDropHint() {
  panel.SetCaption(DropHint);
}

void WindowParts::TakeDrops() {
  // Both flags count: a run that ends after Destroyed calls ShowIdle, yet drops stay off.
  DragAcceptFiles(form.Handle(), created_ && !busy_ ? TRUE : FALSE);
}

}  // namespace sumvane
