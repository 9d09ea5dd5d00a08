#pragma once

#include <windows.h>

#include "widgets/component.h"
#include "widgets/designed_place.h"
#include "widgets/dpi.h"

namespace sumvane::widgets {

class Window;

// A child control of one of the system's classes (edit, button). The parent reflects the
// control's WM_COMMAND notifications back to it. The parent window owns the control's handle
// and destroys it with itself.
class Control : public Component {
 public:
  // The control object behind a handle, or null for a window that is not one of ours.
  static Control* FromHandle(HWND window);

  HWND Handle() const { return handle_; }
  Window& Parent() const { return *parent_; }
  // A disabled control takes no input and is drawn greyed.
  void SetEnabled(bool enabled) { EnableWindow(handle_, enabled ? TRUE : FALSE); }
  bool Enabled() const { return IsWindowEnabled(handle_) != FALSE; }

  // A notification code from the control's WM_COMMAND, sent back by its parent.
  virtual void Command(WORD notification) { static_cast<void>(notification); }

 protected:
  Control() = default;
  ~Control() override;
  void CreateHandle(Window& parent, const wchar_t* className, DWORD exStyle, DWORD style,
                    const wchar_t* text, const Bounds96& bounds, int dpi, int id);

 private:
  Window* parent_ = nullptr;
  HWND handle_ = nullptr;
  DesignedPlace place_;
};

}  // namespace sumvane::widgets
