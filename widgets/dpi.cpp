#include "widgets/dpi.h"

#include "widgets/screen_dc.h"

namespace sumvane::widgets {

int ScreenDpi() {
  const ScreenDC screen;
  return GetDeviceCaps(screen.Handle(), LOGPIXELSY);
}

RECT Scale96(const Bounds96& bounds, int dpi) {
  const int left = Scale96(bounds.left, dpi);
  const int top = Scale96(bounds.top, dpi);
  return RECT{left, top, left + Scale96(bounds.width, dpi), top + Scale96(bounds.height, dpi)};
}

}  // namespace sumvane::widgets
