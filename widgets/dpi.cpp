/*
 * Finds the DPI of the screen or a window and turns 96-DPI design numbers into pixels with it. The
 * per-window calls are looked up at run time, and each falls back to an older call.
 */
#include "widgets/dpi.h"

#include "widgets/screen_dc.h"

namespace sumvane::widgets {
namespace {

// Calls of Windows 10 1607 and later, looked up when used: the program also runs on Windows 7,
// whose user32 lacks them and would refuse to load a program that imported them.
template <class Function>
Function User32Function(const char* name) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
  // A name user32 lacks gives null, which survives the casts, so callers must test the result
  // before calling it.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

int ScreenDpi() {
  const ScreenDC screen;
  return GetDeviceCaps(screen.Handle(), LOGPIXELSY);
}

int WindowDpi(HWND window) {
  const auto getDpiForWindow = User32Function<GetDpiForWindowCall>("GetDpiForWindow");
  if (getDpiForWindow) {
    // Zero means the window handle was not valid; the screen's DPI then stands in.
    if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

RECT FrameAround(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
  const auto adjustForDpi =
      User32Function<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
  // The client area starts at 0,0, so left and top usually come out negative: callers take the
  // size from the differences.
  RECT frame{0, 0, clientWidth, clientHeight};
  if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  }
  return frame;
}

RECT Scale96(const Bounds96& bounds, int dpi) {
  const int left = Scale96(bounds.left, dpi);
  const int top = Scale96(bounds.top, dpi);
  // Width is scaled by itself, not as a right edge, so equal designed widths stay equal wherever
  // they stand: at 144 DPI, left 1 and width 1 give 2 and 2.
  return RECT{left, top, left + Scale96(bounds.width, dpi), top + Scale96(bounds.height, dpi)};
}

void PlaceScaled(HWND window, const Bounds96& bounds, int dpi) {
  const RECT r = Scale96(bounds, dpi);
  SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace sumvane::widgets
