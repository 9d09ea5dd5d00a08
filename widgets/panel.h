#pragma once

#include <string>

#include "widgets/dpi.h"
#include "widgets/window.h"

namespace sumvane::widgets {

struct PanelSettings {
  std::wstring caption;
  Bounds96 bounds;
};

// A flat area with a lowered outer bevel and its caption at the left, vertically centred.
// It takes no focus itself; tabbing walks into the controls placed on it.
class Panel final : public Window {
 public:
  using Window::Window;
  ~Panel() override { DestroyHandle(); }

  void Create(Window& parent, const PanelSettings& settings, int dpi);
  // Moves the panel to its designed place, scaled to `dpi`.
  void Place(int dpi);
  void SetCaption(const std::wstring& caption);
  std::wstring Caption() const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  HFONT font_ = nullptr;  // the form's; not ours to delete
  Bounds96 bounds_;
};

}  // namespace sumvane::widgets
