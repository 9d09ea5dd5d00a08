#include "widgets/form.h"

#include <utility>

namespace sumvane::widgets {
namespace {

constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

BOOL CALLBACK GiveFont(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

}  // namespace

Form::Form(ExceptionHandler& errors, FormSettings settings)
    : Window(errors), settings_(std::move(settings)) {}

Form::~Form() {
  // The derived form is gone: its handlers must not run for a window destroyed this late.
  OnCreate = nullptr;
  OnDestroy = nullptr;
  DestroyHandle();
}

void Form::Create(bool ownsTaskbarButton) {
  RegisterClassOnce(L"SumvaneForm", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  dpi_ = ScreenDpi();
  const DWORD exStyle = WS_EX_CONTROLPARENT | (ownsTaskbarButton ? WS_EX_APPWINDOW : 0);
  RECT frame{0, 0, Scale96(settings_.clientWidth96, dpi_), Scale96(settings_.clientHeight96, dpi_)};
  AdjustWindowRectEx(&frame, FormStyle, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  CreateHandle(L"SumvaneForm", exStyle, FormStyle, settings_.caption.c_str(),
               RECT{left, top, left + width, top + height}, nullptr);
  font_ = std::make_unique<Font>(settings_.fontFace, settings_.fontPoints, dpi_);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
  CreateControls();
  EnumChildWindows(Handle(), GiveFont, reinterpret_cast<LPARAM>(font_->Handle()));
  if (OnCreate) OnCreate(*this);
}

void Form::Show(int how) {
  ShowWindow(Handle(), how);
  UpdateWindow(Handle());
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(FontHandle());
    case WM_SETFONT:
      return 0;
    case DM_GETDEFID:
      if (defaultButtonId_ != 0) return MAKELRESULT(defaultButtonId_, DC_HASDEFID);
      return 0;
    case WM_DESTROY:
      if (OnDestroy) OnDestroy(*this);
      if (isMain_) PostQuitMessage(0);
      return 0;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sumvane::widgets
