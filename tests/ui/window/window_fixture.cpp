#include "ui/window/window_fixture.h"

#include <cstring>

#include "platform/utf.h"
#include "platform/win32/wide_text.h"
#include "support/zlib_oracle.h"

namespace sumvane::testing {

WindowTest::WindowTest() : WindowTest(widgets::WindowDpi) {}

WindowTest::WindowTest(int (*monitorDpi)(HWND window))
    : application_(std::make_unique<widgets::Application>()) {
  application_->Initialize();
  application_->MainFormOnTaskBar = true;
  application_->Title = L"Sumvane";
  form_ = &application_->CreateForm<TSumvanefrm>(
      WindowServices{files_, pickedFiles_, notifier_, taskbar_, monitorDpi, RunClock()});
  form_->Show();
  application_->ProcessMessages();
}

WindowTest::~WindowTest() {
  // A test's looks into the run capture the test's own locals, which are gone by now: the
  // window's last moments must not call them.
  files_.beforeRead = nullptr;
  files_.beforeExistenceTest = nullptr;
  application_.reset();
  // Destroying the main form asked the thread to quit; the next test's modal loops must not
  // see that request.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void WindowTest::SetText(std::u16string_view text) {
  const std::u16string copy(text);
  SetWindowTextW(form_->m_Container.Handle(), WideCString(copy));
}

void WindowTest::Drop(const std::vector<Path>& paths) {
  // The window releases the handle with DragFinish.
  SendMessageW(form_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDropHandle(paths)), 0);
}

void WindowTest::Click(widgets::Button& button) {
  SendMessageW(button.Handle(), BM_CLICK, 0, 0);
  application_->ProcessMessages();
}

void PostKeyStroke(WPARAM key) {
  HWND focus = GetFocus();
  HWND active = GetActiveWindow();
  if (!active) {
    // From a thread with no window of its own (a run's reader): the keys go where the user's
    // would, to the foreground window's thread.
    GUITHREADINFO foreground{};
    foreground.cbSize = sizeof(foreground);
    if (GetGUIThreadInfo(0, &foreground)) {
      focus = foreground.hwndFocus;
      active = foreground.hwndActive;
    }
  }
  const HWND target = focus ? focus : active;
  const bool alt = GetKeyState(VK_MENU) < 0;
  const bool system = alt || !focus;
  const LPARAM down =
      1 | (MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16) | (alt ? 1 << 29 : 0);
  PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, down);
  PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, key, down | (1u << 30) | (1u << 31));
}

HWND FocusOfThreadOf(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return nullptr;
  return thread.hwndFocus;
}

std::u16string ExpectedBlock(std::u16string_view name, std::string_view content) {
  const std::uint32_t crc = ZlibCrc32(content);
  return u"[" + std::u16string(name) + u"]\r\n" + Utf8ToUtf16(std::to_string(crc)) +
         u"={LOCALVERSION?}\r\n\r\n";
}

namespace {

// Under ctest, SUMVANE_TEST_HOLDS says what the case holds alone (tests/CMakeLists.txt); run
// by hand, a program's cases run one after the other and hold everything.
void ExpectToHoldTheClipboard() {
  wchar_t held[64] = {};
  const DWORD length = GetEnvironmentVariableW(L"SUMVANE_TEST_HOLDS", held, 64);
  if (length == 0 || length >= 64) return;
  EXPECT_STREQ(held, L"clipboard")
      << "this case uses the clipboard, which the cases running beside it may change: begin its "
         "name with Clipboard, in a program marked WITH_CLIPBOARD_CASES in tests/CMakeLists.txt";
}

// Wine's clipboard manager opens the clipboard for a moment after each change, to hand it to
// the X display: a test's own look waits for it, as a user's paste would.
bool OpenClipboardWhenFree() {
  for (int tries = 0; tries < 200; ++tries) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

std::u16string ClipboardUnicodeText() {
  ExpectToHoldTheClipboard();
  std::u16string text;
  if (!OpenClipboardWhenFree()) return u"<clipboard not open>";
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const std::size_t units = GlobalSize(data) / sizeof(char16_t);
    const auto* chars = static_cast<const char16_t*>(GlobalLock(data));
    std::size_t length = 0;
    while (length < units && chars[length] != u'\0') ++length;
    text.assign(chars, length);
    if (length == units) text += u"<no terminating null>";
    GlobalUnlock(data);
  } else {
    text = u"<no CF_UNICODETEXT>";
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(std::u16string_view text) {
  ExpectToHoldTheClipboard();
  ASSERT_TRUE(OpenClipboardWhenFree());
  EmptyClipboard();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* chars = static_cast<char16_t*>(GlobalLock(memory));
  std::memcpy(chars, text.data(), text.size() * sizeof(char16_t));
  chars[text.size()] = u'\0';
  GlobalUnlock(memory);
  if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  CloseClipboard();
}

}  // namespace sumvane::testing
