#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/utf.h"
#include "ui/window/measured_layout.h"
#include "ui/window/window_fixture.h"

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

}  // namespace
}  // namespace sumvane::testing
