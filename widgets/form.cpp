#include "widgets/form.h"

#include <utility>

namespace sumvane::widgets {
namespace {

constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

struct FontGift {
  HFONT font;
  BOOL redraw;
};

BOOL CALLBACK GiveFont(HWND child, LPARAM gift) {
  const auto& given = *reinterpret_cast<const FontGift*>(gift);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(given.font), given.redraw);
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
  const DWORD exStyle = WS_EX_CONTROLPARENT | (ownsTaskbarButton ? WS_EX_APPWINDOW : 0);
  dpi_ = ScreenDpi();
  CreateHandle(L"SumvaneForm", exStyle, FormStyle, settings_.caption.c_str(), CentredFrame(exStyle),
               nullptr);
  // A per-monitor aware window has the DPI of the monitor it opened on, which the system tells
  // once the window exists; it may differ from the system's.
  if (const int monitorDpi = settings_.monitorDpi(Handle()); monitorDpi != dpi_) {
    dpi_ = monitorDpi;
    const RECT frame = CentredFrame(exStyle);
    SetWindowPos(Handle(), nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  font_ = std::make_unique<Font>(settings_.fontFace, settings_.fontPoints, dpi_);
  CreateControls();
  GiveFontToControls(false);
  if (OnCreate) OnCreate(*this);
}

RECT Form::CentredFrame(DWORD exStyle) const {
  const RECT frame = FrameAround(Scale96(settings_.clientWidth96, dpi_),
                                 Scale96(settings_.clientHeight96, dpi_), FormStyle, exStyle, dpi_);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return RECT{left, top, left + width, top + height};
}

void Form::ChangeDpi(int dpi, const RECT& suggested) {
  auto font = std::make_unique<Font>(settings_.fontFace, settings_.fontPoints, dpi);
  dpi_ = dpi;
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceControls();
  // The old font goes once no control draws with it any more.
  font_.swap(font);
  GiveFontToControls(true);
}

void Form::GiveFontToControls(bool redraw) {
  FontGift gift{font_->Handle(), redraw ? TRUE : FALSE};
  EnumChildWindows(Handle(), GiveFont, reinterpret_cast<LPARAM>(&gift));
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
    case WM_DPICHANGED:
      ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      // Asked first, so that the program ends even when the handler fails.
      if (isMain_) PostQuitMessage(0);
      if (OnDestroy) OnDestroy(*this);
      return 0;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace sumvane::widgets
