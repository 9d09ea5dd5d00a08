#include "widgets/button.h"

namespace sumvane::widgets {

void Button::Create(Window& parent, const ButtonSettings& settings, int dpi) {
  id_ = settings.id;
  const DWORD kind = settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  CreateHandle(parent, L"BUTTON", 0, WS_TABSTOP | kind, settings.caption.c_str(), settings.bounds,
               dpi, settings.id);
}

void Button::Command(WORD notification) {
  if (notification == BN_CLICKED && OnClick) OnClick(*this);
}

}  // namespace sumvane::widgets
