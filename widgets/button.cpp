#include "widgets/button.h"

#include "widgets/form.h"

namespace sumvane::widgets {

void Button::Create(Window& parent, const ButtonSettings& settings, int dpi) {
  id_ = settings.id;
  const DWORD kind = settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  // BS_NOTIFY: the button tells when it gains and loses the focus, which the form's default
  // border follows.
  CreateHandle(parent, L"BUTTON", 0, WS_TABSTOP | BS_NOTIFY | kind, settings.caption.c_str(),
               settings.bounds, dpi, settings.id);
}

void Button::Command(WORD notification) {
  if (notification == BN_SETFOCUS || notification == BN_KILLFOCUS) {
    PostMessageW(GetAncestor(Handle(), GA_ROOT), WM_BUTTONFOCUS, 0, 0);
    return;
  }
  if (notification == BN_CLICKED && OnClick) OnClick(*this);
}

}  // namespace sumvane::widgets
