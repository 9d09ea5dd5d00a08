#pragma once

#include <windows.h>

#include "widgets/component.h"
#include "widgets/exception_handler.h"

namespace sumvane::widgets {

// A window of one of our own classes. The object is found from its handle from WM_NCCREATE
// to WM_NCDESTROY, and every message becomes a call of HandleMessage; an exception escaping
// it goes to the ExceptionHandler and the message counts as handled.
class Window : public Component {
 public:
  explicit Window(ExceptionHandler& errors) : errors_(errors) {}
  // Destroys a window still alive without dispatching to the object being torn down; a
  // derived class whose handlers must see the destruction calls DestroyHandle itself.
  ~Window() override;

  HWND Handle() const { return handle_; }
  ExceptionHandler& Errors() const { return errors_; }

 protected:
  // Registers the class on first use in the process; later calls find it registered.
  static void RegisterClassOnce(const wchar_t* className, HBRUSH background);
  void CreateHandle(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* caption,
                    const RECT& bounds, HWND parent);
  void DestroyHandle();

  // Default: WM_COMMAND from a control goes back to the control, the rest to DefWindowProc.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  ExceptionHandler& errors_;
  HWND handle_ = nullptr;
};

}  // namespace sumvane::widgets
