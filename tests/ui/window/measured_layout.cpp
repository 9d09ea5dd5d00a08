/*
 * Measures a main window's client size, control rectangles and drawn font height, and holds the
 * figures expected at four DPI values. MeasureLayout fills a structure from a live window; ToText
 * writes it as 19 numbers on one line and FromText reads them back, so a layout can pass between
 * processes. Both must keep the same field order.
 */
#include "ui/window/measured_layout.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace sumvane::testing {
namespace {

Place PlaceOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

HFONT FontOf(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// Asked for one height, the system may draw another; this is the em it really drew.
int EmHeight(HWND window, HFONT font) {
  const HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << p.left << ' ' << p.top << ' ' << p.right << ' ' << p.bottom;
}

std::istream& operator>>(std::istream& in, Place& p) {
  return in >> p.left >> p.top >> p.right >> p.bottom;
}

}  // namespace

MeasuredLayout MeasureLayout(const TSumvanefrm& form) {
  MeasuredLayout layout;
  RECT client;
  GetClientRect(form.Handle(), &client);
  layout.clientWidth = client.right;
  layout.clientHeight = client.bottom;
  layout.container = PlaceOf(form.m_Container.Handle());
  layout.panel = PlaceOf(form.p_DragDrop.Handle());
  layout.browse = PlaceOf(form.btn_Browse.Handle());
  layout.copy = PlaceOf(form.btn_CopyToClipbrd.Handle());
  const HFONT font = FontOf(form.m_Container.Handle());
  // A null handle, meaning the system font, or a control with a different handle makes fontEm 0,
  // which no expected layout has.
  bool oneFont = font != nullptr;
  for (HWND other :
       {form.p_DragDrop.Handle(), form.btn_Browse.Handle(), form.btn_CopyToClipbrd.Handle()}) {
    oneFont = oneFont && FontOf(other) == font;
  }
  layout.fontEm = oneFont ? EmHeight(form.p_DragDrop.Handle(), font) : 0;
  return layout;
}

const MeasuredLayout& ExpectedLayoutAt(int dpi) {
  // Positions and sizes are scaled by dpi / 96 and rounded separately, halves up. The panel at 120
  // DPI: top 9 becomes 11.25, so 11; height 41 becomes 51.25, so 51; the bottom is 62, where
  // scaling 50 itself would give 63. The em is 8 * dpi / 72, at 120 DPI 13.33, so 13.
  static const std::map<int, MeasuredLayout> designed = {
      {96,
       {484, 299, {8, 56, 476, 261}, {8, 9, 476, 50}, {360, 9, 459, 34}, {361, 266, 477, 294}, 11}},
      {120,
       {605,
        374,
        {10, 70, 595, 326},
        {10, 11, 595, 62},
        {450, 11, 574, 42},
        {451, 333, 596, 368},
        13}},
      {144,
       {726,
        449,
        {12, 84, 714, 392},
        {12, 14, 714, 76},
        {540, 14, 689, 52},
        {542, 399, 716, 441},
        16}},
      {192,
       {968,
        598,
        {16, 112, 952, 522},
        {16, 18, 952, 100},
        {720, 18, 918, 68},
        {722, 532, 954, 588},
        21}},
  };
  // Throws std::out_of_range for a DPI that is not in the table.
  return designed.at(dpi);
}

std::string ToText(const MeasuredLayout& l) {
  std::ostringstream out;
  out << l.clientWidth << ' ' << l.clientHeight << ' ' << l.container << ' ' << l.panel << ' '
      << l.browse << ' ' << l.copy << ' ' << l.fontEm;
  return out.str();
}

MeasuredLayout FromText(const std::string& text) {
  std::istringstream in(text);
  MeasuredLayout l;
  in >> l.clientWidth >> l.clientHeight >> l.container >> l.panel >> l.browse >> l.copy >> l.fontEm;
  // After one missing or malformed number the remaining reads do nothing, so this single check
  // covers all 19.
  if (!in) throw std::runtime_error("not a measured layout: " + text);
  return l;
}

void PrintTo(const MeasuredLayout& layout, std::ostream* out) {
  *out << "{client w h, text area, panel, Browse, Copy (l t r b), font em} " << ToText(layout);
}

}  // namespace sumvane::testing
