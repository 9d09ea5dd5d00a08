// What a screen reader learns of the window, asked as one asks: through the system's accessibility
// service (AccessibleObjectFromWindow) and the events it hooks.
#include <windows.h>
// After windows.h, whose types it uses.
#include <oleacc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/file_checksum.h"
#include "support/temp_folder.h"
#include "ui/panel_text.h"
#include "ui/run_pace.h"
#include "ui/window/narrow_text.h"
#include "ui/window/window_fixture.h"
#include "widgets/accessible_annotation.h"

namespace sumvane::testing {
namespace {

using namespace std::chrono_literals;

// Spelled out: MinGW's import library resolves IID_IAccessible to a thunk, not to the GUID.
constexpr GUID AccessibleId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

constexpr DWORD LiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

struct Described {
  std::wstring name;
  long role = 0;
};

// The name and role a screen reader is given for the client area of `window`.
Described Describe(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), AccessibleId,
                                        reinterpret_cast<void**>(&object)))) {
    return {L"<no object>", -1};
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  Described described;
  BSTR name = nullptr;
  if (object->get_accName(self, &name) == S_OK && name) {
    described.name = name;
    SysFreeString(name);
  }
  VARIANT role{};
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) described.role = role.lVal;
  object->Release();
  return described;
}

using AccessibilityTest = WindowTest;

TEST_F(AccessibilityTest, EveryPartHasItsNameAndRole) {
  // The role the system itself gives a push button of its own, which ours keep.
  const HWND plainButton =
      CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10, 10, Form().Handle(),
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  const long buttonRole = Describe(plainButton).role;
  DestroyWindow(plainButton);

  const struct {
    HWND window;
    std::wstring name;
    long role;
  } parts[] = {
      {Form().btn_Browse.Handle(), L"Browse...", buttonRole},
      {Form().m_Container.Handle(), L"Checksum blocks", ROLE_SYSTEM_TEXT},
      {Form().btn_CopyToClipbrd.Handle(), L"Copy to clipboard", buttonRole},
      {Form().p_DragDrop.Handle(), DropHint, ROLE_SYSTEM_STATUSBAR},
  };
  for (const auto& part : parts) {
    SCOPED_TRACE(Narrow(part.name));
    const Described described = Describe(part.window);
    EXPECT_EQ(described.name, part.name);
    EXPECT_EQ(described.role, part.role);
  }
}

// The accessibility library is loaded from the system folder, not linked; where it cannot be
// loaded a control answers nothing of its own, and the system's standard answer stands.
TEST_F(AccessibilityTest, WithoutTheAccessibilityLibraryTheSystemAnswersAlone) {
  const HWND text = Form().m_Container.Handle();
  const widgets::AccessibleAnnotation named{L"Checksum blocks", ROLE_SYSTEM_TEXT};
  ASSERT_TRUE(widgets::SystemAccessibleProxyCalls().Available());
  EXPECT_EQ(widgets::AnswerAccessibleObject(text, 0, OBJID_CLIENT, named, {}), 0);

  const LRESULT answer = widgets::AnswerAccessibleObject(text, 0, OBJID_CLIENT, named);
  ASSERT_GT(answer, 0);
  IAccessible* object = nullptr;
  ASSERT_EQ(ObjectFromLresult(answer, AccessibleId, 0, reinterpret_cast<void**>(&object)), S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(self, &name), S_OK);
  EXPECT_EQ(std::wstring(name ? name : L""), L"Checksum blocks");
  SysFreeString(name);
  object->Release();
}

// The status is named by what it says at the moment.
TEST_F(AccessibilityTest, ThePanelIsNamedByItsText) {
  Form().p_DragDrop.SetCaption(StoppedText(2, 5));
  EXPECT_EQ(Narrow(Describe(Form().p_DragDrop.Handle()).name), "   Stopped: 2 of 5 files done.");
}

// Counts what screen readers are told of the panel's content: its name changed, its live region
// changed.
class PanelAnnouncements {
 public:
  explicit PanelAnnouncements(HWND panel) {
    panel_ = panel;
    names_ = 0;
    liveRegions_ = 0;
    hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, LiveRegionChanged, nullptr, Record,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  ~PanelAnnouncements() { UnhookWinEvent(hook_); }
  PanelAnnouncements(const PanelAnnouncements&) = delete;
  PanelAnnouncements& operator=(const PanelAnnouncements&) = delete;

  // "names/live regions", once every event raised so far has come.
  std::string Told(widgets::Application& application) const {
    application.ProcessMessages();
    return std::to_string(names_) + "/" + std::to_string(liveRegions_);
  }

 private:
  static void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                              DWORD, DWORD) {
    if (window != panel_ || object != OBJID_CLIENT || child != CHILDID_SELF) return;
    if (event == EVENT_OBJECT_NAMECHANGE) ++names_;
    if (event == LiveRegionChanged) ++liveRegions_;
  }
  static inline HWND panel_ = nullptr;
  static inline int names_ = 0;
  static inline int liveRegions_ = 0;
  HWINEVENTHOOK hook_;
};

// Live regions came with Windows 8. The system's own version, which no manifest changes (Wine's
// prefixes say Windows 7 unless told otherwise).
bool HasLiveRegions() {
  using GetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
  const auto getVersion = reinterpret_cast<GetVersionCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!getVersion || getVersion(&version) != 0) return false;
  return version.dwMajorVersion > 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion >= 2);
}

class AnnouncementTest : public WindowTest {
 protected:
  // Once for the name; once for the live region where the system has them.
  static std::string Once() { return HasLiveRegions() ? "1/1" : "1/0"; }

  std::vector<Path> SlowFiles(int count) {
    std::vector<Path> paths;
    for (int i = 1; i <= count; ++i) {
      paths.push_back(folder_.Write(std::u16string(1, char16_t(u'0' + i)) + u".bin",
                                    std::string(ReadBufferSize, 'a')));
    }
    files_.readTime = 200ms;  // 2 reads a file
    return paths;
  }

  TempFolder folder_;
};

TEST_F(AnnouncementTest, AShownRunThatEndsIsAnnouncedOnce) {
  const std::vector<Path> paths = SlowFiles(4);
  const PanelAnnouncements told(Form().p_DragDrop.Handle());
  Drop(paths);
  EXPECT_EQ(told.Told(App()), Once()) << "once for the run, not once for each of its files";
  EXPECT_EQ(Form().p_DragDrop.Caption(), DropHint);
}

TEST_F(AnnouncementTest, AStoppedRunIsAnnouncedOnceWithItsWord) {
  const std::vector<Path> paths = SlowFiles(4);
  files_.beforeRead = [&](int file, int read) {
    if (file == 3 && read == 1) PostMessageW(Form().Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  };
  PanelAnnouncements told(Form().p_DragDrop.Handle());
  Drop(paths);
  EXPECT_EQ(told.Told(App()), Once());
  EXPECT_EQ(Narrow(Describe(Form().p_DragDrop.Handle()).name), "   Stopped: 2 of 4 files done.");
}

// Short on the run's own clock, which a loaded machine cannot stretch: it lasts just under the
// time after which a run is shown.
TEST_F(AnnouncementTest, AShortRunIsNotAnnounced) {
  const Path a = folder_.Write(u"a.txt", "abc");
  StopRunClock();
  files_.beforeRead = [&](int, int read) {
    if (read == 1) *runTime_ += RunPace::ShowAfter - 1ms;
  };
  PanelAnnouncements told(Form().p_DragDrop.Handle());
  Drop({a});
  EXPECT_EQ(told.Told(App()), "0/0");
}

}  // namespace
}  // namespace sumvane::testing
