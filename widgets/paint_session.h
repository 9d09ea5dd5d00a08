#pragma once

#include <windows.h>

namespace sumvane::widgets {

// One WM_PAINT: BeginPaint on creation, EndPaint however the painting ends.
class PaintSession {
 public:
  explicit PaintSession(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
  ~PaintSession() { EndPaint(window_, &paint_); }
  PaintSession(const PaintSession&) = delete;
  PaintSession& operator=(const PaintSession&) = delete;

  HDC DC() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace sumvane::widgets
