#pragma once

#include <string>

#include "widgets/accessible_annotation.h"
#include "widgets/designed_place.h"
#include "widgets/dpi.h"
#include "widgets/window.h"

namespace sumvane::widgets {

struct PanelSettings {
  std::wstring caption;
  Bounds96 bounds;
  // What a screen reader takes the panel for, one of ROLE_SYSTEM_*; its name is its caption.
  long accessibleRole = 0;
  // Whether screen readers read out its new caption where the user is (AnnounceCaption).
  bool liveRegion = false;
};

// A flat area with a lowered outer bevel and its caption at the left, vertically centred.
// It takes no focus itself; tabbing walks into the controls placed on it, whose commands it
// passes on to its parent, so that a form sees those of all its controls in one place.
class Panel final : public Window {
 public:
  using Window::Window;
  ~Panel() override { DestroyHandle(); }

  void Create(Window& parent, const PanelSettings& settings, int dpi);
  void SetCaption(const std::wstring& caption);
  std::wstring Caption() const;
  // Has screen readers say the caption now: the panel's name changed, and its content as a
  // live region (Windows 8 and later).
  void AnnounceCaption();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  HFONT font_ = nullptr;  // the form's; not ours to delete
  DesignedPlace place_;
  AccessibleAnnotation accessible_;
};

}  // namespace sumvane::widgets
