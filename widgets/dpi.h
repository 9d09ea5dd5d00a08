#pragma once

#include <windows.h>

namespace sumvane::widgets {

// Layout numbers are written for 96 pixels per inch and scaled once to the screen's setting.
inline constexpr int DesignDpi = 96;

// A rectangle in 96-DPI units: left, top, width, height as designed.
struct Bounds96 {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Pixels per inch of the screen the windows are shown on.
int ScreenDpi();

inline int Scale96(int value, int dpi) {
  return MulDiv(value, dpi, DesignDpi);
}

RECT Scale96(const Bounds96& bounds, int dpi);

}  // namespace sumvane::widgets
