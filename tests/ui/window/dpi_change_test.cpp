#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/utf.h"
#include "ui/window/measured_layout.h"
#include "ui/window/window_fixture.h"
#include "widgets/dpi.h"

namespace sumvane::testing {
namespace {

class DpiChangeTest : public WindowTest {
 protected:
  // What the system sends when the window is dragged to a monitor of `dpi`: the new DPI and a
  // window rectangle there, here one around the designed client area at that DPI.
  RECT ChangeDpi(int dpi) {
    RECT frame;
    GetWindowRect(Form().Handle(), &frame);
    RECT client;
    GetClientRect(Form().Handle(), &client);
    const MeasuredLayout& designed = ExpectedLayoutAt(dpi);
    const int width = designed.clientWidth + (frame.right - frame.left) - client.right;
    const int height = designed.clientHeight + (frame.bottom - frame.top) - client.bottom;
    const RECT suggested{frame.left + 7, frame.top + 5, frame.left + 7 + width,
                         frame.top + 5 + height};
    SendMessageW(Form().Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    App().ProcessMessages();
    return suggested;
  }

  RECT WindowRect() {
    RECT r;
    GetWindowRect(Form().Handle(), &r);
    return r;
  }

  std::pair<DWORD, DWORD> Selection() {
    DWORD start = 0, end = 0;
    SendMessageW(Form().m_Container.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  LRESULT FirstVisibleLine() {
    return SendMessageW(Form().m_Container.Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
  }
};

TEST_F(DpiChangeTest, AWindowMadeAt96MovedTo144LaysItselfOutAgainAndKeepsItsText) {
  ASSERT_EQ(MeasureLayout(Form()), ExpectedLayoutAt(96));
  std::u16string text;
  for (int line = 0; line < 200; ++line)
    text += Utf8ToUtf16("line " + std::to_string(line) + "\r\n");
  SetText(text);
  const HWND memo = Form().m_Container.Handle();
  SendMessageW(memo, EM_SETSEL, 40, 95);
  SendMessageW(memo, EM_LINESCROLL, 0, 120 - FirstVisibleLine());
  ASSERT_EQ(FirstVisibleLine(), 120);
  const auto font96 = reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0));

  const RECT suggested = ChangeDpi(144);
  const RECT now = WindowRect();
  EXPECT_EQ(std::make_pair(now.left, now.top), std::make_pair(suggested.left, suggested.top));
  EXPECT_EQ(std::make_pair(now.right, now.bottom),
            std::make_pair(suggested.right, suggested.bottom));
  EXPECT_EQ(MeasureLayout(Form()), ExpectedLayoutAt(144));
  EXPECT_EQ(GetObjectW(font96, 0, nullptr), 0) << "the font made for 96 DPI was freed";
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{40}, DWORD{95}));
  EXPECT_EQ(FirstVisibleLine(), 120);

  // Back again: the design is scaled afresh, not the layout at 144 scaled down.
  ChangeDpi(96);
  EXPECT_EQ(MeasureLayout(Form()), ExpectedLayoutAt(96));
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{40}, DWORD{95}));
  EXPECT_EQ(FirstVisibleLine(), 120);
}

// The system's DPI is 96 here, the monitor the window opens on has 144: the window is laid out for
// the monitor and centred on the screen.
class MonitorDpiTest : public WindowTest {
 protected:
  MonitorDpiTest() : WindowTest([](HWND) { return 144; }) {}
};

TEST_F(MonitorDpiTest, AWindowOpenedOnAMonitorOfAnotherDpiIsLaidOutForIt) {
  ASSERT_EQ(widgets::ScreenDpi(), 96);
  EXPECT_EQ(Form().Dpi(), 144);
  MeasuredLayout measured = MeasureLayout(Form());
  const MeasuredLayout& expected = ExpectedLayoutAt(144);
  // The frame is measured at 144 DPI, which the system does not draw here, so the client area
  // it leaves may come out larger than designed, never smaller.
  EXPECT_GE(measured.clientWidth, expected.clientWidth);
  EXPECT_GE(measured.clientHeight, expected.clientHeight);
  measured.clientWidth = expected.clientWidth;
  measured.clientHeight = expected.clientHeight;
  EXPECT_EQ(measured, expected);

  RECT frame;
  GetWindowRect(Form().Handle(), &frame);
  EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

}  // namespace
}  // namespace sumvane::testing
