#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/window/dialog_driver.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

// What the user reads when a handler throws, and whether the window still works after it.
class UnknownExceptionTest : public WindowTest {
 protected:
  std::wstring ErrorBoxAfter(const std::function<void()>& action) {
    std::wstring shown;
    const DialogDriver user([&shown] {
      if (const HWND box = WaitForDialog(L"Sumvane")) {
        shown = StaticTexts(box);
        PressButton(box, IDOK);
      }
    });
    action();
    return shown;
  }
};

// Something that is no std::exception must not unwind through the system's frames either:
// it reaches the same error box, from the window procedure and from the text area's.
TEST_F(UnknownExceptionTest, AnythingThrownInAHandlerReachesTheErrorBox) {
  Form().btn_CopyToClipbrd.OnClick = [](widgets::Component&) { throw 42; };
  EXPECT_NE(ErrorBoxAfter([this] { Click(Form().btn_CopyToClipbrd); }).find(L"unexpected error"),
            std::wstring::npos);

  Form().m_Container.OnKeyDown = [](widgets::Component&, WORD&, widgets::ShiftState) {
    throw "not an exception object";
  };
  const HWND text = Form().m_Container.Handle();
  EXPECT_NE(ErrorBoxAfter([text] { SendMessageW(text, WM_KEYDOWN, 'X', 0); }).find(L"unexpected"),
            std::wstring::npos);
  EXPECT_TRUE(IsWindow(Form().Handle()));
}

}  // namespace
}  // namespace sumvane::testing
