/*
 * Ties a system window to a C++ object. CreateHandle passes `this` to the system; Procedure stores
 * it in the window's user data at WM_NCCREATE and from then on routes messages to the virtual
 * HandleMessage, until WM_NCDESTROY cuts the tie. The class name must be registered through
 * RegisterClassOnce first, or Procedure is not the one called.
 */
#include "widgets/window.h"

#include "widgets/control.h"
#include "widgets/win32_error.h"

namespace sumvane::widgets {

Window::~Window() {
  if (!handle_) return;
  // The derived part is already gone here, so the messages DestroyWindow sends must not reach this
  // object; with no pointer stored they go to DefWindowProcW.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}

void Window::RegisterClassOnce(const wchar_t* className, HBRUSH background) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, className, &existing)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  if (!RegisterClassExW(&windowClass)) ThrowLastError("RegisterClassExW");
}

void Window::CreateHandle(const wchar_t* className, DWORD exStyle, DWORD style,
                          const wchar_t* caption, const RECT& bounds, HWND parent) {
  // A window that refuses its creation sets no error: the message must not name an older one.
  SetLastError(ERROR_SUCCESS);
  if (!CreateWindowExW(exStyle, className, caption, style, bounds.left, bounds.top,
                       bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                       GetModuleHandleW(nullptr), this)) {
    ThrowLastError("CreateWindowExW for a window");
  }
}

// Lets a derived destructor close the window while its own HandleMessage still exists;
// WM_NCDESTROY then nulls handle_, and ~Window finds nothing left to destroy.
void Window::DestroyHandle() {
  if (handle_) DestroyWindow(handle_);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Menu and accelerator commands carry 0 in lParam; a control sends its handle there and its
  // notification code in HIWORD(wParam).
  if (message == WM_COMMAND && lParam != 0) {
    if (Control* control = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
      control->Command(HIWORD(wParam));
      return 0;
    }
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    // An exception must not unwind through the system's frames that called this procedure; the
    // message is answered with 0 instead.
    HandleCurrentException(self->errors_, window);
  }
  // Comes after the handler, which still needs handle_ for this last message.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
  }
  return result;
}

}  // namespace sumvane::widgets
