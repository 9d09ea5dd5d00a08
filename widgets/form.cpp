#include "widgets/form.h"

#include <utility>

#include "widgets/access_keys.h"
#include "widgets/designed_place.h"

namespace sumvane::widgets {
namespace {

constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

struct FontGift {
  HFONT font;
  BOOL redraw;
};

BOOL CALLBACK PassOn(HWND child, LPARAM messageAddress) {
  const auto& message = *reinterpret_cast<const MSG*>(messageAddress);
  SendMessageW(child, message.message, message.wParam, message.lParam);
  return TRUE;
}

bool IsAltKey(const MSG& message) {
  return message.wParam == VK_MENU &&
         (message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP ||
          message.message == WM_KEYUP);
}

BOOL CALLBACK GiveFont(HWND child, LPARAM gift) {
  const auto& given = *reinterpret_cast<const FontGift*>(gift);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(given.font), given.redraw);
  return TRUE;
}

BOOL CALLBACK PutDefaultBorder(HWND child, LPARAM wearerId) {
  const LRESULT code = SendMessageW(child, WM_GETDLGCODE, 0, 0);
  if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return TRUE;
  const bool wears = GetDlgCtrlID(child) == wearerId;
  if (wears != ((code & DLGC_DEFPUSHBUTTON) != 0)) {
    SendMessageW(child, BM_SETSTYLE, wears ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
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
  // Captions look as designed until the user holds Alt, unless the user wants the underlines.
  if (!AccessKeysAlwaysUnderlined()) ShowAccessKeyUnderlines(Handle(), false);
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
  DesignedPlace::PlaceChildren(Handle(), dpi_);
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

bool Form::PreviewKey(const MSG& message) {
  if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
  if (IsAltKey(message)) {
    if (!AccessKeysAlwaysUnderlined()) {
      ShowAccessKeyUnderlines(Handle(), message.message == WM_SYSKEYDOWN);
    }
    return false;  // Alt keeps its own meaning too: alone it opens the system menu
  }
  if (message.message != WM_SYSCHAR) return false;
  const HWND button = FindAccessKeyButton(Handle(), static_cast<wchar_t>(message.wParam));
  if (!button) return false;
  // As Enter does for the default button: the click is told, the focus stays.
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  return true;
}

void Form::RestoreFocus() {
  const bool usable = lastFocus_ && IsChild(Handle(), lastFocus_) && IsWindowVisible(lastFocus_) &&
                      IsWindowEnabled(lastFocus_);
  const HWND target = usable ? lastFocus_ : GetNextDlgTabItem(Handle(), nullptr, FALSE);
  if (target) SetFocus(target);
}

LRESULT Form::DefaultButtonId() const {
  const HWND focus = GetFocus();
  if (focus && IsChild(Handle(), focus) &&
      (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
  }
  if (defaultButtonId_ != 0) return MAKELRESULT(defaultButtonId_, DC_HASDEFID);
  return 0;
}

void Form::ShowDefaultBorder() {
  EnumChildWindows(Handle(), PutDefaultBorder, LOWORD(DefaultButtonId()));
}

void Form::RepaintInNewColours(UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG passed{Handle(), message, wParam, lParam, 0, {}};
  EnumChildWindows(Handle(), PassOn, reinterpret_cast<LPARAM>(&passed));
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (const HWND focus = GetFocus(); focus && IsChild(Handle(), focus)) lastFocus_ = focus;
        // Alt may be let go in the other window: its underlines must not stay here.
        if (!AccessKeysAlwaysUnderlined()) ShowAccessKeyUnderlines(Handle(), false);
      }
      return Window::HandleMessage(message, wParam, lParam);
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_ENABLE:
      // A modal dialog may give the activation back before it enables its owner, when the
      // focus could not be set; it is set once the window takes input again.
      if (wParam && GetActiveWindow() == Handle() && !IsChild(Handle(), GetFocus())) {
        RestoreFocus();
      }
      return Window::HandleMessage(message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      RepaintInNewColours(message, wParam, lParam);
      return Window::HandleMessage(message, wParam, lParam);
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(FontHandle());
    case WM_SETFONT:
      return 0;
    case DM_GETDEFID:
      return DefaultButtonId();
    case WM_BUTTONFOCUS:
      ShowDefaultBorder();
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
