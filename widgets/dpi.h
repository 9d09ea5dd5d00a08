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

// Pixels per inch of the system: what every window has where the system knows no other.
int ScreenDpi();

// Pixels per inch of the monitor `window` is on, as the system tells a per-monitor aware
// program (Windows 10 1607 and later); the system's DPI on older systems.
int WindowDpi(HWND window);

// The window rectangle, at the origin, around a client area of `clientWidth` x `clientHeight`
// pixels, with the frame's metrics at `dpi` where the system can tell them.
RECT FrameAround(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

inline int Scale96(int value, int dpi) {
  return MulDiv(value, dpi, DesignDpi);
}

RECT Scale96(const Bounds96& bounds, int dpi);

// Moves and sizes a child window to `bounds` scaled to `dpi`, in its parent's client area.
void PlaceScaled(HWND window, const Bounds96& bounds, int dpi);

}  // namespace sumvane::widgets
