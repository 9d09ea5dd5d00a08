#include <windows.h>
// After windows.h, whose types they use.
#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"
#include "ui/unreadable_files_notifier.h"
#include "ui/window/dialog_driver.h"
#include "ui/window/window_fixture.h"
#include "widgets/com.h"

namespace sumvane::testing {
namespace {

// Another program's window holding the clipboard open, from a thread of its own.
class ClipboardHolder {
 public:
  ClipboardHolder() : thread_([this] { Hold(); }) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return holding_; });
  }
  ~ClipboardHolder() {
    {
      const std::lock_guard lock(mutex_);
      release_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

 private:
  void Hold() {
    const HWND window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, nullptr, nullptr);
    const bool opened = OpenClipboard(window);
    {
      const std::lock_guard lock(mutex_);
      holding_ = true;
    }
    changed_.notify_all();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return release_; });
    if (opened) CloseClipboard();
    DestroyWindow(window);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  bool release_ = false;
  std::thread thread_;
};

using FailureTest = WindowTest;

TEST_F(FailureTest, AnErrorInAHandlerIsShownCaptionedWithTheTitleAndTheWindowGoesOn) {
  SetText(u"  report  ");
  std::wstring shown;
  {
    const ClipboardHolder otherProgram;
    const DialogDriver user([&shown] {
      if (const HWND box = WaitForDialog(L"Sumvane")) {
        shown = StaticTexts(box);
        PressButton(box, IDOK);
      }
    });
    Click(Form().btn_CopyToClipbrd);
  }
  EXPECT_NE(shown.find(L"Cannot open clipboard"), std::wstring::npos) << shown;
  EXPECT_TRUE(IsWindow(Form().Handle()));
  EXPECT_EQ(Text(), u"  report  ");

  Click(Form().btn_CopyToClipbrd);
  EXPECT_EQ(ClipboardUnicodeText(), u"report") << "the window still works";
}

// Stands in, for this thread, for the system's Open dialog class and makes no dialog, as on a
// system whose dialog is broken.
class BrokenOpenDialogClass final : public IClassFactory {
 public:
  explicit BrokenOpenDialogClass(HRESULT failure) : failure_(failure) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    registered_ = SUCCEEDED(CoRegisterClassObject(CLSID_FileOpenDialog, this, CLSCTX_INPROC_SERVER,
                                                  REGCLS_MULTIPLEUSE, &cookie_));
  }
  ~BrokenOpenDialogClass() {
    if (registered_) CoRevokeClassObject(cookie_);
    CoUninitialize();
  }
  BrokenOpenDialogClass(const BrokenOpenDialogClass&) = delete;
  BrokenOpenDialogClass& operator=(const BrokenOpenDialogClass&) = delete;
  bool IsRegistered() const { return registered_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // Lives on the test's stack, longer than every reference COM takes.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** object) override {
    *object = nullptr;
    return failure_;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  HRESULT failure_;
  DWORD cookie_ = 0;
  bool registered_ = false;
};

TEST_F(FailureTest, AFailingOpenDialogIsNamedInTheErrorBoxAndTheWindowGoesOn) {
  SetText(u"kept");
  std::wstring shown;
  {
    const BrokenOpenDialogClass broken(E_OUTOFMEMORY);
    ASSERT_TRUE(broken.IsRegistered());
    const DialogDriver user([&shown] {
      if (const HWND box = WaitForDialog(L"Sumvane", nullptr, std::chrono::seconds(10))) {
        shown = StaticTexts(box);
        PressButton(box, IDOK);
      } else if (const HWND open = WaitForDialog(L"Open", nullptr, std::chrono::seconds(1))) {
        PressButton(open, IDCANCEL);
      }
    });
    Click(Form().btn_Browse);
  }
  EXPECT_EQ(shown,
            L"Cannot show the Open dialog: E_OUTOFMEMORY (0x8007000E): There is not enough "
            L"memory.\n");
  EXPECT_EQ(Text(), u"kept");
  ASSERT_NE(Form().PendingFiles(), nullptr);
  EXPECT_EQ(Form().PendingFiles()->size(), 0u);

  bool opened = false;
  {
    const DialogDriver user([&opened] {
      if (const HWND open = WaitForDialog(L"Open")) {
        opened = true;
        PressButton(open, IDCANCEL);
      }
    });
    Click(Form().btn_Browse);
  }
  EXPECT_TRUE(opened) << "the dialog works again once the system's class is back";
}

// What the error box says of a failure: the result's name where it has one, its value and a
// sentence; never the words of an unrelated error that happens to share the number.
TEST(ComError, NamesTheResultAndSaysWhatWentWrong) {
  EXPECT_EQ(widgets::ComError("Cannot show the Open dialog", REGDB_E_CLASSNOTREG).what(),
            std::string("Cannot show the Open dialog: REGDB_E_CLASSNOTREG (0x80040154): The "
                        "component is not registered on this system."));
  EXPECT_EQ(widgets::DescribeResult(E_INVALIDARG),
            "E_INVALIDARG (0x80070057): A value handed to the system is not valid.");
  EXPECT_TRUE(widgets::DescribeResult(RPC_E_CHANGED_MODE)
                  .starts_with("RPC_E_CHANGED_MODE (0x80010106): This thread already runs COM"));
  const std::string notFound = widgets::DescribeResult(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(notFound.starts_with("HRESULT_FROM_WIN32(2) (0x80070002): ")) << notFound;
  EXPECT_GT(notFound.size(), 40u) << "the system's words for the Win32 code: " << notFound;
  EXPECT_EQ(widgets::DescribeResult(static_cast<HRESULT>(0xA0FF1234u)),
            "0xA0FF1234: The system gives no explanation for this code.");
}

// A file another program holds without read sharing: its block shows 0, and one warning names it.
class UnreadableFileTest : public WindowTest {
 protected:
  UnreadableFileTest() {
    readable_ = folder_.Write(u"readable.txt", "abc");
    locked_ = folder_.Write(u"locked.txt", "secret");
    holder_ = CreateFileW(WideCString(locked_), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~UnreadableFileTest() override { CloseHandle(holder_); }

  TempFolder folder_;
  Path readable_;
  Path locked_;
  HANDLE holder_;
};

TEST_F(UnreadableFileTest, OneWarningNamesTheFilesAndTheBlocksStayAsTheyAre) {
  ASSERT_NE(holder_, INVALID_HANDLE_VALUE);
  Drop({readable_, locked_});
  EXPECT_EQ(Text(),
            u"[locked.txt]\r\n0={LOCALVERSION?}\r\n\r\n" + ExpectedBlock(u"readable.txt", "abc"));
  ASSERT_EQ(notifier_.warnings.size(), 1u);
  EXPECT_EQ(notifier_.warnings[0], std::vector<Path>{locked_});

  Drop({readable_});
  EXPECT_EQ(notifier_.warnings.size(), 1u) << "a run where every file was read warns of nothing";
}

TEST_F(UnreadableFileTest, TheWarningBoxIsCaptionedSumvaneAndNamesTheFile) {
  ASSERT_NE(holder_, INVALID_HANDLE_VALUE);
  std::wstring shown;
  {
    const DialogDriver user([&shown] {
      if (const HWND box = WaitForDialog(L"Sumvane")) {
        shown = StaticTexts(box);
        PressButton(box, IDOK);
      }
    });
    MessageBoxNotifier().Notify(Form().Handle(), {locked_, readable_});
  }
  EXPECT_NE(shown.find(WideCString(locked_)), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"not their checksum"), std::wstring::npos) << shown;
}

TEST(UnreadableFilesMessage, NamesTheFirstTwentyAndCountsTheRest) {
  std::vector<Path> files;
  for (int i = 0; i < 25; ++i) files.push_back(u"C:\\f" + Path(1, static_cast<char16_t>(u'A' + i)));
  const std::u16string text = UnreadableFilesMessage(files);
  EXPECT_NE(text.find(u"\r\nC:\\fT"), std::u16string::npos);
  EXPECT_EQ(text.find(u"C:\\fU"), std::u16string::npos);
  EXPECT_NE(text.find(u"... and 5 more."), std::u16string::npos);
}

}  // namespace
}  // namespace sumvane::testing
