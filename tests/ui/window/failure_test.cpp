/*
 * Checks that the window reports a failure in an error box captioned Sumvane and then keeps
 * working, by making a system service fail underneath it. One helper has a second thread hold the
 * clipboard open, the other registers a class factory that refuses to create the Open dialog. Each
 * lives in an inner block, so that its destructor gives the service back before the test repeats
 * the same click and expects success. A driver declared beside it answers the box that the click
 * brings up.
 */
#include <windows.h>
// After windows.h, whose types they use.
#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "ui/window/dialog_driver.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

// Another program's window holding the clipboard open, from a thread of its own.
class ClipboardHolder {
 public:
  // Returns only once the thread has tried to open the clipboard, so a click made afterwards
  // cannot get there first.
  ClipboardHolder() : thread_([this] { Hold(); }) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return holding_; });
  }
  // The join makes sure that the clipboard is closed again before the next statement of the test
  // runs.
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
    // The thread that opens the clipboard must also close it, so Hold does both and sleeps in
    // between.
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
  // Declared last: the thread starts in the initialiser list and uses the members above, which
  // must exist by then.
  std::thread thread_;
};

using FailureTest = WindowTest;

TEST_F(FailureTest, ClipboardAnErrorInAHandlerIsShownCaptionedWithTheTitleAndTheWindowGoesOn) {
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
    // The registration is revoked while COM is still initialised on this thread.
    if (registered_) CoRevokeClassObject(cookie_);
    CoUninitialize();
  }
  BrokenOpenDialogClass(const BrokenOpenDialogClass&) = delete;
  BrokenOpenDialogClass& operator=(const BrokenOpenDialogClass&) = delete;
  bool IsRegistered() const { return registered_; }

  // Hands out the object without counting, since no reference decides its lifetime.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // Lives on the test's stack, longer than every reference COM takes.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** object) override {
    *object = nullptr;
    // COM passes this result on to the caller that asked for the dialog, so E_OUTOFMEMORY given to
    // the constructor is what the box names as 0x8007000E.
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

}  // namespace
}  // namespace sumvane::testing
