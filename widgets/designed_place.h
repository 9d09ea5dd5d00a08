#pragma once

#include <windows.h>

#include "widgets/dpi.h"

namespace sumvane::widgets {

// A child window's place as designed at 96 DPI, kept on the window itself: its form finds it
// there among its children when the DPI changes, so that the list of a form's controls is
// written once, where they are made. The mark goes with the object or the window, whichever
// goes first.
class DesignedPlace {
 public:
  DesignedPlace() = default;
  ~DesignedPlace();
  DesignedPlace(const DesignedPlace&) = delete;
  DesignedPlace& operator=(const DesignedPlace&) = delete;

  // Keeps `bounds` on `window`, which stands there already.
  void Keep(HWND window, const Bounds96& bounds);

  // Moves every window inside `parent` that keeps a designed place to it, scaled to `dpi`.
  static void PlaceChildren(HWND parent, int dpi);

 private:
  HWND window_ = nullptr;
  Bounds96 bounds_;
};

}  // namespace sumvane::widgets
