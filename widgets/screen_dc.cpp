/*
 * Obtains the screen's context or throws, leaving no object without one.
 */
#include "widgets/screen_dc.h"

#include "widgets/win32_error.h"

namespace sumvane::widgets {

ScreenDC::ScreenDC() : dc_(GetDC(nullptr)) {
  if (!dc_) ThrowLastError("GetDC");
}

}  // namespace sumvane::widgets
