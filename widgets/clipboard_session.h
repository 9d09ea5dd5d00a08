#pragma once

#include <windows.h>

namespace sumvane::widgets {

// The clipboard, opened for one window and closed however the work on it ends. Opening throws
// when another window holds it.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner);
  ~ClipboardSession() { CloseClipboard(); }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
};

}  // namespace sumvane::widgets
