/*
 * Drives the real main window to check what its copy button puts on the clipboard and what keys do
 * in its text area. The clipboard cases put a known text there first, so a click that copied
 * nothing would be seen. The key cases set the thread's keyboard state, post the stroke and run
 * the message loop, then read the text and selection back.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

using OutputCommandsTest = WindowTest;

TEST_F(OutputCommandsTest, ClipboardCopyPutsTheWholeTextTrimmedAtBothEnds) {
  TempFolder folder;
  const Path abc = folder.Write(u"abc.txt", "abc");
  Drop({abc});
  PutOnClipboard(u"what was there before");
  Click(Form().btn_CopyToClipbrd);
  // The block ends in two line breaks, which the copy drops; 891568578 is the CRC-32 of "abc".
  EXPECT_EQ(ClipboardUnicodeText(), u"[abc.txt]\r\n891568578={LOCALVERSION?}");
  EXPECT_EQ(Text(), ExpectedBlock(u"abc.txt", "abc")) << "the text area is left as it was";
}

TEST_F(OutputCommandsTest, ClipboardCopyTrimsOnlyTheEndsOfWhatTheUserTyped) {
  const struct {
    std::u16string text;
    std::u16string copied;
  } cases[] = {
      {u"", u""},
      {u"  \r\n\r\n \t ", u""},
      {u"\r\n  typed before\r\n[a]\r\n1={LOCALVERSION?}\r\n\r\n  after \t\r\n",
       u"typed before\r\n[a]\r\n1={LOCALVERSION?}\r\n\r\n  after"},
      {u"\x01\x1F x \x7F y\x20", u"x \x7F y"},
      {u"\x00e1rv\x00edzt\x0171r\u0151", u"\x00e1rv\x00edzt\x0171r\u0151"},
  };
  for (const auto& c : cases) {
    SetText(c.text);
    // Blank input must still replace this with an empty text: with no text on the clipboard,
    // ClipboardUnicodeText returns a marker instead of an empty string.
    PutOnClipboard(u"stale");
    Click(Form().btn_CopyToClipbrd);
    EXPECT_EQ(ClipboardUnicodeText(), c.copied) << c.text.size();
    EXPECT_EQ(Text(), c.text);
  }
}

class KeyTest : public WindowTest {
 protected:
  // The keyboard state belongs to the thread, so keys left down would still be held in a later
  // test.
  ~KeyTest() override {
    BYTE keys[256] = {};
    SetKeyboardState(keys);
  }

  // Presses `key` with `held` down, through the message loop as a real key stroke goes. A
  // `typed` character is the one the user's keyboard layout makes of the stroke, as
  // TranslateMessage would post it.
  void Press(WPARAM key, std::initializer_list<int> held, wchar_t typed = 0) {
    BYTE keys[256] = {};
    // The high bit means down. Ctrl and left Ctrl have separate entries, so callers list both, as
    // a real press sets both.
    for (int key : held) keys[key] = 0x80;
    SetKeyboardState(keys);
    const HWND memo = Form().m_Container.Handle();
    SetFocus(memo);
    const LPARAM down = 1 | (MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16);
    PostMessageW(memo, WM_KEYDOWN, key, down);
    if (typed != 0) PostMessageW(memo, WM_CHAR, typed, down);
    // Bit 30 says the key was down before, bit 31 that it is being released; the low word stays
    // the repeat count, 1.
    PostMessageW(memo, WM_KEYUP, key, down | (1u << 30) | (1u << 31));
    App().ProcessMessages();
  }

  std::pair<DWORD, DWORD> Selection() {
    DWORD start = 0, end = 0;
    SendMessageW(Form().m_Container.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
};

TEST_F(KeyTest, CtrlASelectsEverythingWhateverElseIsHeld) {
  const struct {
    const char* name;
    std::initializer_list<int> held;
  } cases[] = {
      {"Ctrl", {VK_CONTROL, VK_LCONTROL}},
      {"Ctrl+Shift", {VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT}},
      {"Ctrl+left Alt", {VK_CONTROL, VK_LCONTROL, VK_MENU, VK_LMENU}},
  };
  const std::u16string text = u"[a]\r\n1={LOCALVERSION?}\r\n\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetText(text);
    SendMessageW(Form().m_Container.Handle(), EM_SETSEL, 3, 3);
    Press('A', c.held);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, static_cast<DWORD>(text.size())));
    EXPECT_EQ(Text(), text) << "the key went no further";
  }
}

// AltGr comes as Ctrl+Alt with the right Alt key down. Where the layout makes a letter of
// AltGr+A (Polish programmer's: a with ogonek), the letter is typed, nothing selected.
TEST_F(KeyTest, AltGrATypesTheLetterOfTheLayout) {
  SetText(u"xy");
  SendMessageW(Form().m_Container.Handle(), EM_SETSEL, 2, 2);
  Press('A', {VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU}, L'\x0105');
  EXPECT_EQ(Text(), u"xy\x0105");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{3}, DWORD{3}));
}

TEST_F(KeyTest, AWithoutCtrlTypesTheLetter) {
  SetText(u"xy");
  SendMessageW(Form().m_Container.Handle(), EM_SETSEL, 2, 2);
  // No character is passed, so the message loop has to make the letter from the key and the state
  // set for it.
  Press('A', {});
  EXPECT_EQ(Text(), u"xya");
  Press('A', {VK_SHIFT, VK_LSHIFT});
  EXPECT_EQ(Text(), u"xyaA");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{4}, DWORD{4}));
}

TEST_F(KeyTest, ClipboardEnterInTheTextStartsALineInsteadOfPressingTheDefaultButton) {
  SetText(u"x");
  SendMessageW(Form().m_Container.Handle(), EM_SETSEL, 1, 1);
  PutOnClipboard(u"stale");
  // Had the stroke clicked the copy button, "x" would have replaced "stale".
  Press(VK_RETURN, {});
  EXPECT_EQ(Text(), u"x\r\n");
  EXPECT_EQ(ClipboardUnicodeText(), u"stale");
}

}  // namespace
}  // namespace sumvane::testing
