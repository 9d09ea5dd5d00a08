// The window worked by the keyboard alone: keys go to the control with the focus through the
// window's own message loop, as the system delivers them.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/file_checksum.h"
#include "support/temp_folder.h"
#include "ui/panel_text.h"
#include "ui/window/dialog_driver.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

using namespace std::chrono_literals;

class KeyboardTest : public WindowTest {
 protected:
  ~KeyboardTest() override { HoldKeys({}); }

  static void HoldKeys(std::initializer_list<int> held) {
    BYTE keys[256] = {};
    for (int key : held) keys[key] = 0x80;
    SetKeyboardState(keys);
  }

  // One stroke of `key` where the system sends it, which the window's loop translates into its
  // character.
  void Stroke(WPARAM key, std::initializer_list<int> held = {}) {
    HoldKeys(held);
    PostKeyStroke(key);
    App().ProcessMessages();
    HoldKeys({});
  }
  void Tab(bool shift = false) {
    if (shift) {
      Stroke(VK_TAB, {VK_SHIFT, VK_LSHIFT});
    } else {
      Stroke(VK_TAB);
    }
  }
  void AltAnd(WPARAM letter) { Stroke(letter, {VK_MENU, VK_LMENU}); }

  HWND Browse() { return Form().btn_Browse.Handle(); }
  HWND TextArea() { return Form().m_Container.Handle(); }
  HWND Copy() { return Form().btn_CopyToClipbrd.Handle(); }
};

TEST_F(KeyboardTest, TabAndShiftTabGoRoundBrowseTheTextAndCopy) {
  SetFocus(Browse());
  std::vector<HWND> forward;
  for (int i = 0; i < 3; ++i) {
    Tab();
    forward.push_back(GetFocus());
  }
  EXPECT_EQ(forward, (std::vector<HWND>{TextArea(), Copy(), Browse()}));
  std::vector<HWND> backward;
  for (int i = 0; i < 3; ++i) {
    Tab(true);
    backward.push_back(GetFocus());
  }
  EXPECT_EQ(backward, (std::vector<HWND>{Copy(), TextArea(), Browse()}));
}

// As in a dialog, the default border shows what Enter presses: Browse wears it while it has the
// focus, Copy again once the focus leaves Browse, however it moves.
TEST_F(KeyboardTest, TheDefaultBorderFollowsTheFocus) {
  const auto wearer = [&] {
    std::string wearers;
    for (const auto& [name, button] : {std::pair{"Browse", Browse()}, std::pair{"Copy", Copy()}}) {
      if (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) wearers += name;
    }
    return wearers;
  };
  std::vector<std::string> seen;
  SetFocus(Browse());
  App().ProcessMessages();
  seen.push_back(wearer());
  for (int i = 0; i < 3; ++i) {
    Tab();
    seen.push_back(wearer());
  }
  SetFocus(TextArea());  // as a click in the text gives it
  App().ProcessMessages();
  seen.push_back(wearer());
  EXPECT_EQ(seen, (std::vector<std::string>{"Browse", "Copy", "Copy", "Browse", "Copy"}));
}

// Coming back to the window, by a click on its taskbar button or Alt+Tab, gives the keys to
// the control that had them; a window never left starts at the first control.
TEST_F(KeyboardTest, TheFocusComesBackToItsControlWhenTheWindowIsActivatedAgain) {
  SetFocus(Form().Handle());
  EXPECT_EQ(GetFocus(), Browse()) << "the window itself passes the keys to its first control";
  SetFocus(Copy());
  SendMessageW(Form().Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(Form().Handle());
  EXPECT_EQ(GetFocus(), Copy());
}

// The user's choice to underline access keys at all times, or only while Alt is held; the
// desktop's own is given back at the end.
class KeyboardCues {
 public:
  explicit KeyboardCues(bool always) {
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &previous_, 0);
    Set(always);
  }
  ~KeyboardCues() { Set(previous_ != FALSE); }
  KeyboardCues(const KeyboardCues&) = delete;
  KeyboardCues& operator=(const KeyboardCues&) = delete;

 private:
  static void Set(bool always) {
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(always ? 1 : 0), 0);
  }
  BOOL previous_ = FALSE;
};

// The changes of the underlines' state asked of the window while it lives: "show" or "hide".
class UnderlineRequests {
 public:
  explicit UnderlineRequests(HWND form) {
    form_ = form;
    seen_.clear();
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
  }
  ~UnderlineRequests() { UnhookWindowsHookEx(hook_); }
  UnderlineRequests(const UnderlineRequests&) = delete;
  UnderlineRequests& operator=(const UnderlineRequests&) = delete;

  std::vector<std::string> Take() { return std::exchange(seen_, {}); }

 private:
  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent.hwnd == form_ && sent.message == WM_CHANGEUISTATE &&
        HIWORD(sent.wParam) == UISF_HIDEACCEL) {
      seen_.push_back(LOWORD(sent.wParam) == UIS_CLEAR ? "show" : "hide");
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline HWND form_ = nullptr;
  static inline std::vector<std::string> seen_;
  HHOOK hook_;
};

// The captions look as designed; Alt held shows which letters press what. A user who asked
// for the underlines at all times has them at all times.
TEST_F(KeyboardTest, AccessKeysAreUnderlinedOnlyWhileAltIsHeld) {
  SetFocus(TextArea());
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always ? "always underlined" : "underlined while Alt is held");
    const KeyboardCues cues(always);
    UnderlineRequests requests(Form().Handle());
    HoldKeys({VK_MENU, VK_LMENU});
    PostMessageW(TextArea(), WM_SYSKEYDOWN, VK_MENU, 1 | (1 << 29));
    App().ProcessMessages();
    EXPECT_EQ(requests.Take(),
              always ? std::vector<std::string>{} : std::vector<std::string>{"show"});
    // Let go after another key, as after Alt+B: a key up, not the system menu's.
    HoldKeys({});
    PostMessageW(TextArea(), WM_KEYUP, VK_MENU, 1 | (1u << 30) | (1u << 31));
    App().ProcessMessages();
    EXPECT_EQ(requests.Take(),
              always ? std::vector<std::string>{} : std::vector<std::string>{"hide"});
  }
}

// Esc outside a run neither closes the window nor touches the text, wherever the focus is.
TEST_F(KeyboardTest, EscOutsideARunDoesNothing) {
  SetText(u"[a]\r\n1={LOCALVERSION?}\r\n\r\n");
  for (HWND focus : {TextArea(), Browse(), Copy()}) {
    SetFocus(focus);
    Stroke(VK_ESCAPE);
    ASSERT_TRUE(IsWindow(Form().Handle()));
    EXPECT_EQ(Text(), u"[a]\r\n1={LOCALVERSION?}\r\n\r\n");
    EXPECT_EQ(GetFocus(), focus);
  }
}

// A run shown disables the buttons: the text area, which stays enabled, holds the keys while
// it lasts, and they come back where the user left them. Each read lasts 200 ms on the run's
// clock: the run is shown after the third of its four.
TEST_F(KeyboardTest, TheTextHoldsTheFocusDuringALongRunAndGivesItBack) {
  TempFolder folder;
  const Path slow = folder.Write(u"slow.bin", std::string(3 * ReadBufferSize, 's'));
  StopRunClock();
  HWND during = nullptr;
  files_.beforeRead = [&](int, int read) {
    // Asked on a reader of the run, which reads on while the window's thread turns to the
    // window: the focus moves once that thread has shown the run.
    if (read == 4) {
      for (int look = 0; look < 500 && FocusOfThreadOf(Form().Handle()) != TextArea(); ++look) {
        Sleep(10);
      }
      during = FocusOfThreadOf(Form().Handle());
    }
    *runTime_ += 200ms;
  };
  for (HWND focus : {Browse(), Copy(), TextArea()}) {
    SetFocus(focus);
    during = nullptr;
    Drop({slow});
    EXPECT_EQ(during, TextArea());
    EXPECT_EQ(GetFocus(), focus);
  }
}

// Esc stops a shown run wherever the user left the keys: on a button, which the run disables, in
// the text, or nowhere in the window's thread, as after a drop from another program, where the
// system sends keys to the active window itself.
TEST_F(KeyboardTest, EscStopsARunWhereverTheFocusWas) {
  TempFolder folder;
  std::vector<Path> paths;
  for (const char16_t* name : {u"1.bin", u"2.bin", u"3.bin"}) {
    paths.push_back(folder.Write(name, std::string(3 * ReadBufferSize, 'r')));
  }
  files_.readTime = 200ms;  // 4 reads a file: the run is shown during the second
  files_.beforeRead = [&](int file, int read) {
    if (file == 2 && read == 2) PostKeyStroke(VK_ESCAPE);
  };
  const std::pair<const char*, HWND> places[] = {
      {"Browse", Browse()}, {"the text", TextArea()}, {"Copy", Copy()}, {"no control", nullptr}};
  for (const auto& [name, focus] : places) {
    SCOPED_TRACE(name);
    SetFocus(focus);
    ASSERT_EQ(GetActiveWindow(), Form().Handle());
    files_.opened = 0;
    Drop(paths);
    EXPECT_EQ(files_.opened, 2);
    EXPECT_EQ(Form().p_DragDrop.Caption(), L"   Stopped: 1 of 3 files done.");
  }
}

// Alt+Esc is the system's switch to the next window, not a stop: a user who leaves the window
// with it finds the run going on. Esc stops, from a control or, where no control has the keys,
// as the system key the window itself is sent.
TEST_F(KeyboardTest, EscStopsARunAndAltEscDoesNot) {
  TempFolder folder;
  std::vector<Path> paths;
  for (const char16_t* name : {u"1.bin", u"2.bin", u"3.bin"}) {
    paths.push_back(folder.Write(name, std::string(3 * ReadBufferSize, 'r')));
  }
  constexpr LPARAM AltDown = LPARAM{1} << 29;
  const struct {
    const char* what;
    UINT message;
    LPARAM alt;
    bool stops;
  } cases[] = {
      {"Esc", WM_KEYDOWN, 0, true},
      {"Esc where no control has the keys", WM_SYSKEYDOWN, 0, true},
      {"Alt+Esc", WM_SYSKEYDOWN, AltDown, false},
  };
  files_.readTime = 200ms;  // 4 reads a file: the run is shown during the second
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND target = c.message == WM_KEYDOWN ? TextArea() : Form().Handle();
    files_.beforeRead = [&](int file, int read) {
      if (file == 2 && read == 2) PostMessageW(target, c.message, VK_ESCAPE, 1 | c.alt);
    };
    files_.opened = 0;
    Drop(paths);
    EXPECT_EQ(files_.opened, c.stops ? 2 : 3);
    EXPECT_EQ(Form().p_DragDrop.Caption(),
              c.stops ? std::wstring(L"   Stopped: 1 of 3 files done.") : std::wstring(DropHint));
  }
}

// Another window, top-level as another program's is, hidden until it is posted WM_APP: then it
// is shown and takes the activation and the keys, as a click on it would, and notes where the
// keys were in this thread just before.
struct OtherWindow {
  HWND keysBefore = nullptr;
  bool switched = false;
};
LRESULT CALLBACK TakeTheKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR other) {
  if (message != WM_APP) return DefSubclassProc(window, message, wParam, lParam);
  auto& noted = *reinterpret_cast<OtherWindow*>(other);
  noted.keysBefore = GetFocus();
  noted.switched = true;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);
  return 0;
}

// A user who went to another window during the run is not pulled back at its end: the keys go
// back to their control only while the window still has them.
TEST_F(KeyboardTest, ARunsEndGivesTheKeysBackOnlyToAWindowThatStillHasThem) {
  TempFolder folder;
  std::vector<Path> paths;
  for (const char16_t* name : {u"1.bin", u"2.bin", u"3.bin"}) {
    paths.push_back(folder.Write(name, std::string(3 * ReadBufferSize, 'r')));
  }
  OtherWindow noted;
  const HWND other = CreateWindowExW(0, L"EDIT", L"another program", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                     100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(SetWindowSubclass(other, TakeTheKeys, 1, reinterpret_cast<DWORD_PTR>(&noted)));
  SetFocus(Browse());
  ASSERT_EQ(GetActiveWindow(), Form().Handle());
  files_.readTime = 200ms;  // 4 reads a file: the run is shown during the second
  files_.beforeRead = [&](int file, int read) {
    if (file == 2 && read == 2) PostMessageW(other, WM_APP, 0, 0);
  };
  Drop(paths);
  App().ProcessMessages();
  EXPECT_EQ(files_.opened, 3);
  ASSERT_TRUE(noted.switched);
  ASSERT_EQ(noted.keysBefore, TextArea()) << "the switch came before the run was shown";
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetFocus(), other);
  RemoveWindowSubclass(other, TakeTheKeys, 1);
  DestroyWindow(other);
}

// The clipboard is the desktop's: these cases must not run beside others that use it.
TEST_F(KeyboardTest, ClipboardAltCCopiesAndLeavesTheFocusInTheText) {
  SetText(u"  [a]\r\n1={LOCALVERSION?}\r\n\r\n");
  SetFocus(TextArea());
  PutOnClipboard(u"stale");
  AltAnd('C');
  EXPECT_EQ(ClipboardUnicodeText(), u"[a]\r\n1={LOCALVERSION?}");
  EXPECT_EQ(GetFocus(), TextArea());
  EXPECT_EQ(Text(), u"  [a]\r\n1={LOCALVERSION?}\r\n\r\n") << "no letter typed";
}

TEST_F(KeyboardTest, ClipboardEnterAndSpacePressTheFocusedCopyButton) {
  SetText(u"x");
  for (WPARAM key : {VK_RETURN, VK_SPACE}) {
    SetFocus(Copy());
    PutOnClipboard(u"stale");
    Stroke(key);
    EXPECT_EQ(ClipboardUnicodeText(), u"x") << key;
    EXPECT_EQ(GetFocus(), Copy());
  }
}

// Browse opens the Open dialog in the current folder: these cases must not run beside others
// that change it.
class CurrentFolderKeyboardTest : public KeyboardTest {
 protected:
  CurrentFolderKeyboardTest() : previous_(std::filesystem::current_path()) {
    folder_.Write(u"a", "a");
    std::filesystem::current_path(folder_.Root());
  }
  ~CurrentFolderKeyboardTest() override { std::filesystem::current_path(previous_); }

  TempFolder folder_;
  std::filesystem::path previous_;
};

// Alt+B from the text picks files; the blocks come and the keys are back in the text.
TEST_F(CurrentFolderKeyboardTest, AltBOpensTheDialogAndTheFocusComesBackToTheText) {
  SetFocus(TextArea());
  bool took = false;
  {
    const DialogDriver user([&] {
      if (const HWND dialog = WaitForDialog(L"Open")) took = ConfirmNames(dialog, L"\"a\"");
    });
    AltAnd('B');
  }
  ASSERT_TRUE(took);
  EXPECT_EQ(Text(), ExpectedBlock(u"a", "a"));
  EXPECT_EQ(GetFocus(), TextArea());
}

// With the focus on Browse, Enter presses Browse, not the default button Copy.
TEST_F(CurrentFolderKeyboardTest, ClipboardEnterOnBrowsePressesBrowseNotTheDefaultButton) {
  SetText(u"x");
  SetFocus(Browse());
  PutOnClipboard(u"stale");
  bool opened = false;
  {
    const DialogDriver user([&] {
      if (const HWND dialog = WaitForDialog(L"Open", nullptr, 10s)) {
        opened = true;
        PressButton(dialog, IDCANCEL);
      }
    });
    Stroke(VK_RETURN);
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(ClipboardUnicodeText(), u"stale");
  EXPECT_EQ(GetFocus(), Browse());
}

TEST_F(CurrentFolderKeyboardTest, SpaceOnBrowseOpensTheDialogAndKeepsTheFocusThere) {
  SetFocus(Browse());
  bool opened = false;
  {
    const DialogDriver user([&] {
      if (const HWND dialog = WaitForDialog(L"Open")) {
        opened = true;
        PressButton(dialog, IDCANCEL);
      }
    });
    Stroke(VK_SPACE);
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(GetFocus(), Browse());
}

}  // namespace
}  // namespace sumvane::testing
