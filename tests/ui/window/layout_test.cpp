/*
 * Reads the finished main window back through Win32 calls and compares what the system reports
 * with the design's figures: sizes, styles, captions, font, tab order and drop registration. The
 * tests reach the window through the fixture's Form() and mostly only look at it. The last two end
 * its life on purpose, one by calling FormDestroy directly and one by sending WM_CLOSE, so their
 * checks depend on what has already been torn down.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/measured_layout.h"
#include "ui/window/narrow_text.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

// Text beyond 255 characters is cut, and a window without text gives an empty string because the
// buffer starts zeroed. For an edit control in this process the call returns its contents, so the
// text area's expected caption is its empty text.
std::wstring CaptionOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// A control's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  // The rectangle is passed as two points, hence the count of 2. Browse is measured from the
  // panel, not from the form: its left 360 and top 9 inside a panel at (8, 9) lie at (368, 18) in
  // the form.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

using LayoutTest = WindowTest;

// The suite's Wine prefix has 96 DPI, the design's own: every number stays as designed.
TEST_F(LayoutTest, MainWindowHasTheDesignedSizeBorderAndCaption) {
  const HWND form = Form().Handle();
  RECT client;
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, 484);
  EXPECT_EQ(client.bottom, 299);
  EXPECT_EQ(CaptionOf(form), L"Sumvane 1.1");

  const auto style = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE));
  // WS_CAPTION is made of two bits, so the masked style is compared with the whole set; a test for
  // nonzero would pass with only one of them present.
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u) << "neither resizable nor maximisable";
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE));
  EXPECT_NE(exStyle & WS_EX_APPWINDOW, 0u) << "the main window owns the taskbar button";
  EXPECT_EQ(GetClassLongPtrW(form, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));

  RECT frame;
  GetWindowRect(form, &frame);
  // The whole frame is centred on the primary screen, not the client area. Halving odd sums drops
  // half a pixel, so a difference of 1 is allowed.
  EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  // Minimising comes after the measurements, since a minimised window no longer has its normal
  // rectangle.
  ShowWindow(form, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(form));
  ShowWindow(form, SW_RESTORE);
}

TEST_F(LayoutTest, ControlsSitWhereDesignedWithTheirCaptions) {
  const struct {
    HWND control;
    HWND parent;
    RECT expected;  // left, top, right, bottom
    std::wstring caption;
  } controls[] = {
      {Form().m_Container.Handle(), Form().Handle(), {8, 56, 476, 261}, L""},
      {Form().p_DragDrop.Handle(),
       Form().Handle(),
       {8, 9, 476, 50},
       L"   You can simply drop the files here or just click on Browse..."},
      {Form().btn_Browse.Handle(), Form().p_DragDrop.Handle(), {360, 9, 459, 34}, L"&Browse..."},
      {Form().btn_CopyToClipbrd.Handle(),
       Form().Handle(),
       {361, 266, 477, 294},
       L"&Copy to clipboard"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(GetParent(c.control), c.parent);
    const RECT& expected = c.expected;
    const RECT actual = PlaceOf(c.control);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
    EXPECT_EQ(CaptionOf(c.control), c.caption);
  }
}

TEST_F(LayoutTest, EveryControlTakesTheWindowsTahomaFont) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(Form().Handle(), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW face{};
  ASSERT_NE(GetObjectW(font, sizeof face, &face), 0);
  EXPECT_STREQ(face.lfFaceName, L"Tahoma");
  // A negative height asks for the em, not the taller character cell: 8 * 96 / 72 = 10.67, rounded
  // to 11.
  EXPECT_EQ(face.lfHeight, -11) << "8 points: 11 pixels at 96 DPI";
  EXPECT_EQ(face.lfCharSet, DEFAULT_CHARSET);
  for (HWND control : {Form().m_Container.Handle(), Form().p_DragDrop.Handle(),
                       Form().btn_Browse.Handle(), Form().btn_CopyToClipbrd.Handle()}) {
    // Compares handles, not looks: a control with an equal font of its own would fail.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), font);
  }
}

// Asked for Tahoma, the system may draw a substitute of other metrics; this is the font that
// the controls really got.
TEST_F(LayoutTest, TheFontDrawnIsTahomaAt8Points) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(Form().Handle(), WM_GETFONT, 0, 0));
  const HDC dc = GetDC(Form().p_DragDrop.Handle());
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // With no buffer the call returns the bytes needed, which exceed the structure's own size
  // because the name strings follow it. A font without outlines gives 0, so the vector stays empty
  // and the assertion below stops the test before it is read.
  std::vector<std::uint8_t> outline(GetOutlineTextMetricsW(dc, 0, nullptr));
  if (!outline.empty()) {
    GetOutlineTextMetricsW(dc, static_cast<UINT>(outline.size()),
                           reinterpret_cast<OUTLINETEXTMETRICW*>(outline.data()));
  }
  // The font is taken out and the DC released before the checks, so that a failing assertion,
  // which returns at once, can't leave the DC held.
  SelectObject(dc, previous);
  ReleaseDC(Form().p_DragDrop.Handle(), dc);

  EXPECT_STREQ(face, L"Tahoma");
  ASSERT_FALSE(outline.empty());
  const auto* names = reinterpret_cast<const OUTLINETEXTMETRICW*>(outline.data());
  // The member is declared as a pointer but holds a byte offset from the start of the structure,
  // so it is added to the buffer's address.
  const std::wstring fullName(reinterpret_cast<const wchar_t*>(
      outline.data() + reinterpret_cast<std::uintptr_t>(names->otmpFullName)));
  EXPECT_NE(fullName.find(L"Tahoma"), std::wstring::npos) << "full name " << Narrow(fullName);
  // The em of an 8-point font: 11 pixels at 96 DPI.
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11);
}

// Tab goes as one reads the window, top to bottom, and round; Shift+Tab the other way.
TEST_F(LayoutTest, TabRunsFromBrowseThroughTheTextToCopyAndCopyIsTheDefaultButton) {
  const HWND form = Form().Handle();
  const HWND browse = Form().btn_Browse.Handle();
  // GetNextDlgTabItem only looks and moves no focus; FALSE asks for the next stop, TRUE for the
  // previous one. Browse is a child of the panel, so the search has to step out of the panel here
  // and back into it from Copy.
  const HWND memo = GetNextDlgTabItem(form, browse, FALSE);
  EXPECT_EQ(memo, Form().m_Container.Handle());
  const HWND copy = GetNextDlgTabItem(form, memo, FALSE);
  EXPECT_EQ(copy, Form().btn_CopyToClipbrd.Handle());
  EXPECT_EQ(GetNextDlgTabItem(form, copy, FALSE), browse);
  EXPECT_EQ(GetNextDlgTabItem(form, browse, TRUE), copy);
  EXPECT_EQ(GetNextDlgTabItem(form, copy, TRUE), memo);
  EXPECT_EQ(GetNextDlgTabItem(form, memo, TRUE), browse);
  EXPECT_EQ(GetWindowLongPtrW(Form().p_DragDrop.Handle(), GWL_STYLE) & WS_TABSTOP, 0);

  // Enter presses a focused button itself, and Copy from anywhere else; the border follows once
  // the window has looked at its messages.
  SetFocus(memo);
  App().ProcessMessages();
  // The reply packs two values: the default button's identifier in the low word and DC_HASDEFID in
  // the high word. Without a default button it is 0.
  const auto defaultId = SendMessageW(form, DM_GETDEFID, 0, 0);
  EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
  EXPECT_EQ(LOWORD(defaultId), GetDlgCtrlID(copy));
  // The low four bits are a number for the button's type, not separate flags. BS_PUSHBUTTON is 0,
  // so only comparing the whole field can recognise it.
  EXPECT_EQ(GetWindowLongPtrW(copy, GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongPtrW(browse, GWL_STYLE) & 0xF, BS_PUSHBUTTON);
}

TEST_F(LayoutTest, TextAreaIsEmptyEditableScrollsVerticallyAndHasNoTextLimit) {
  const HWND memo = Form().m_Container.Handle();
  EXPECT_EQ(Text(), u"");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(memo, GWL_STYLE));
  EXPECT_NE(style & ES_MULTILINE, 0u);
  EXPECT_NE(style & WS_VSCROLL, 0u);
  EXPECT_EQ(style & (WS_HSCROLL | ES_READONLY), 0u);
  EXPECT_NE(style & ES_AUTOHSCROLL, 0u) << "no word wrap";
  // The limit is a UINT in the message's pointer-sized result: read it as one in 32-bit too.
  EXPECT_GT(static_cast<UINT>(SendMessageW(memo, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
}

TEST_F(LayoutTest, CreationRegistersTheDropTargetAndMakesAnEmptyList) {
  const auto exStyle = GetWindowLongPtrW(Form().Handle(), GWL_EXSTYLE);
  EXPECT_NE(exStyle & WS_EX_ACCEPTFILES, 0);
  ASSERT_NE(Form().PendingFiles(), nullptr);
  EXPECT_EQ(Form().PendingFiles()->size(), 0u);
}

TEST_F(LayoutTest, DestructionWithdrawsTheDropTargetAndFreesTheList) {
  // Called directly, the handler leaves the window itself standing, so its extended style can
  // still be read afterwards.
  Form().FormDestroy(Form());
  EXPECT_EQ(GetWindowLongPtrW(Form().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  EXPECT_EQ(Form().PendingFiles(), nullptr);
}

TEST_F(LayoutTest, ClosingTheWindowEndsTheMessageLoop) {
  const HWND form = Form().Handle();
  // Sent, not posted: the window has handled the close by the time the call returns.
  SendMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(form));
  EXPECT_EQ(Form().PendingFiles(), nullptr) << "FormDestroy ran";
  MSG quit;
  // PM_REMOVE takes WM_QUIT out of the queue; left there, it would end the next message loop on
  // this thread.
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace sumvane::testing
