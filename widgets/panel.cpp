#include "widgets/panel.h"

#include <versionhelpers.h>

#include <iterator>

#include "widgets/live_region.h"
#include "widgets/paint_session.h"

namespace sumvane::widgets {
namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers declare only for programs that need
// Windows 8; this one starts on Windows 7 and raises it where it is known.
constexpr DWORD LiveRegionChanged = 0x8019;

}  // namespace

void Panel::Create(Window& parent, const PanelSettings& settings, int dpi) {
  // The colour's number, not a brush of it: the face follows a change of the system's colours.
  RegisterClassOnce(L"SumvanePanel", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  accessible_.role = settings.accessibleRole;
  CreateHandle(L"SumvanePanel", WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
               settings.caption.c_str(), Scale96(settings.bounds, dpi), parent.Handle());
  place_.Keep(Handle(), settings.bounds);
  if (settings.liveRegion) MarkPoliteLiveRegion(Handle());
}

void Panel::SetCaption(const std::wstring& caption) {
  if (caption == Caption()) return;  // no repaint, no flicker
  SetWindowTextW(Handle(), caption.c_str());
  InvalidateRect(Handle(), nullptr, TRUE);
}

std::wstring Panel::Caption() const {
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(Handle())), L'\0');
  caption.resize(static_cast<std::size_t>(
      GetWindowTextW(Handle(), caption.data(), static_cast<int>(caption.size() + 1))));
  return caption;
}

void Panel::AnnounceCaption() {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
  if (IsWindows8OrGreater()) {
    NotifyWinEvent(LiveRegionChanged, Handle(), OBJID_CLIENT, CHILDID_SELF);
  }
}

LRESULT Panel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_COMMAND:
      return SendMessageW(GetParent(Handle()), message, wParam, lParam);
    case WM_GETOBJECT:
      if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam, accessible_)) {
        return answer;
      }
      return Window::HandleMessage(message, wParam, lParam);
    case WM_PAINT:
      Paint();
      return 0;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

void Panel::Paint() {
  const PaintSession paint(Handle());
  RECT area;
  GetClientRect(Handle(), &area);
  DrawEdge(paint.DC(), &area, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  wchar_t caption[256];
  const int length = GetWindowTextW(Handle(), caption, static_cast<int>(std::size(caption)));
  const HGDIOBJ previous =
      SelectObject(paint.DC(), font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(paint.DC(), TRANSPARENT);
  // The text colour meant for the face it is drawn on: a high-contrast scheme may give the
  // window's text the face's own colour.
  SetTextColor(paint.DC(), GetSysColor(COLOR_BTNTEXT));
  DrawTextW(paint.DC(), caption, length, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(paint.DC(), previous);
}

}  // namespace sumvane::widgets
