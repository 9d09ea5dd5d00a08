#include "widgets/designed_place.h"

namespace sumvane::widgets {
namespace {

constexpr const wchar_t* PropertyName = L"SumvaneDesignedPlace";

BOOL CALLBACK PlaceChild(HWND child, LPARAM dpi) {
  if (const auto* place = static_cast<const Bounds96*>(GetPropW(child, PropertyName))) {
    PlaceScaled(child, *place, static_cast<int>(dpi));
  }
  return TRUE;
}

}  // namespace

DesignedPlace::~DesignedPlace() {
  // A window destroyed before its object may be followed by another under the same handle.
  if (window_ && IsWindow(window_) && GetPropW(window_, PropertyName) == &bounds_) {
    RemovePropW(window_, PropertyName);
  }
}

void DesignedPlace::Keep(HWND window, const Bounds96& bounds) {
  window_ = window;
  bounds_ = bounds;
  SetPropW(window_, PropertyName, const_cast<Bounds96*>(&bounds_));
}

void DesignedPlace::PlaceChildren(HWND parent, int dpi) {
  EnumChildWindows(parent, PlaceChild, static_cast<LPARAM>(dpi));
}

}  // namespace sumvane::widgets
