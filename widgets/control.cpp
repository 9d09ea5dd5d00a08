#include "widgets/control.h"

#include "widgets/win32_error.h"
#include "widgets/window.h"

namespace sumvane::widgets {

Control* Control::FromHandle(HWND window) {
  // The property marks our controls; user data alone could be anyone's.
  if (!GetPropW(window, L"SumvaneControl")) return nullptr;
  return reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

Control::~Control() {
  if (handle_ && IsWindow(handle_) && FromHandle(handle_) == this) {
    RemovePropW(handle_, L"SumvaneControl");
    DestroyWindow(handle_);
  }
}

void Control::CreateHandle(Window& parent, const wchar_t* className, DWORD exStyle, DWORD style,
                           const wchar_t* text, const Bounds96& bounds, int dpi, int id) {
  const RECT r = Scale96(bounds, dpi);
  // A window that refuses its creation sets no error: the message must not name an older one.
  SetLastError(ERROR_SUCCESS);
  handle_ = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, parent.Handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
  if (!handle_) ThrowLastError("CreateWindowExW for a control");
  parent_ = &parent;
  place_.Keep(handle_, bounds);
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetPropW(handle_, L"SumvaneControl", reinterpret_cast<HANDLE>(1));
}

}  // namespace sumvane::widgets
