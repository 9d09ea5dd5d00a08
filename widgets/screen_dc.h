#pragma once

#include <windows.h>

namespace sumvane::widgets {

// The screen's device context, released however the caller ends.
class ScreenDC {
 public:
  ScreenDC();
  ~ScreenDC() { ReleaseDC(nullptr, dc_); }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;

  HDC Handle() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace sumvane::widgets
