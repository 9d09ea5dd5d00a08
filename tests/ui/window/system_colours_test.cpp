// The window in a high-contrast scheme of the user's own: every colour comes from the system.
// The colours are the whole desktop's, so these cases run alone (tests/CMakeLists.txt).
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);

// A custom high-contrast scheme where the window's text has the colour of the buttons' face,
// as the system's own schemes allow: text drawn in it on the face vanishes. The desktop's
// colours are given back at the end.
class HighContrastScheme {
 public:
  HighContrastScheme() {
    for (std::size_t i = 0; i < elements_.size(); ++i) previous_[i] = GetSysColor(elements_[i]);
    const std::array<COLORREF, 3> scheme{Black, Yellow, Black};
    SetSysColors(static_cast<int>(elements_.size()), elements_.data(), scheme.data());
  }
  ~HighContrastScheme() {
    SetSysColors(static_cast<int>(elements_.size()), elements_.data(), previous_.data());
  }
  HighContrastScheme(const HighContrastScheme&) = delete;
  HighContrastScheme& operator=(const HighContrastScheme&) = delete;

 private:
  const std::array<int, 3> elements_{COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOWTEXT};
  std::array<COLORREF, 3> previous_{};
};

class SystemColoursTest : public WindowTest {
 protected:
  // How many pixels of the panel's caption, left of Browse, have `colour`, as drawn on screen.
  int CaptionPixelsOf(COLORREF colour) {
    const HWND panel = Form().p_DragDrop.Handle();
    UpdateWindow(panel);
    RECT button;
    GetWindowRect(Form().btn_Browse.Handle(), &button);
    MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&button), 2);
    RECT area;
    GetClientRect(panel, &area);
    const HDC dc = GetDC(panel);
    int count = 0;
    for (int y = 2; y < area.bottom - 2; ++y) {
      for (int x = 2; x < button.left; ++x) count += GetPixel(dc, x, y) == colour ? 1 : 0;
    }
    ReleaseDC(panel, dc);
    return count;
  }
  // Everything drawn, nothing waiting to be drawn.
  void Validate() {
    App().ProcessMessages();
    RedrawWindow(Form().Handle(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  }
  bool WaitsToBeDrawn(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }
};

TEST_F(SystemColoursTest, ThePanelsCaptionIsDrawnInTheTextColourOfItsFace) {
  const HighContrastScheme scheme;
  App().ProcessMessages();
  const int text = CaptionPixelsOf(Yellow);
  const int face = CaptionPixelsOf(Black);
  EXPECT_GT(text, 100) << "the caption, in the text colour for the face";
  EXPECT_GT(face, 10 * text) << "the face around it, in its own colour";
}

// The colours or the theme changed: the panel and the text area draw themselves anew.
TEST_F(SystemColoursTest, AColourOrThemeChangeRedrawsTheWindow) {
  for (UINT message : {WM_SYSCOLORCHANGE, WM_THEMECHANGED}) {
    SCOPED_TRACE(message);
    Validate();
    ASSERT_FALSE(WaitsToBeDrawn(Form().p_DragDrop.Handle()));
    SendMessageW(Form().Handle(), message, 0, 0);
    EXPECT_TRUE(WaitsToBeDrawn(Form().p_DragDrop.Handle()));
    EXPECT_TRUE(WaitsToBeDrawn(Form().m_Container.Handle()));
    EXPECT_TRUE(WaitsToBeDrawn(Form().btn_CopyToClipbrd.Handle()));
  }
}

}  // namespace
}  // namespace sumvane::testing
