/*
 * Checks the single request that widgets::MarkPoliteLiveRegion makes of the system's annotation
 * service. The test passes it a recorder in place of the real service; SetHwndProp copies its
 * arguments into public fields, and the test then compares those with the values a polite live
 * region needs. The annotation methods beside it answer E_FAIL and record nothing, so a request
 * made by another route leaves the call count at 0.
 */
#include "widgets/live_region.h"

#include <gtest/gtest.h>

namespace sumvane::testing {
namespace {

// Keeps what the window asks of the system's annotation service, which Wine lacks (it answers
// E_NOTIMPL), so that the question itself is tested.
class RecordingAnnotations final : public IAccPropServices {
 public:
  HWND window = nullptr;
  DWORD object = 0;
  // Starts at 1 because CHILDID_SELF is 0: a call that never came cannot pass for the right one.
  DWORD child = 1;
  GUID property{};
  VARIANT value{};
  int calls = 0;

  HRESULT WINAPI SetHwndProp(HWND hwnd, DWORD idObject, DWORD idChild, MSAAPROPID idProp,
                             VARIANT var) override {
    ++calls;
    window = hwnd;
    object = idObject;
    child = idChild;
    property = idProp;
    // A plain copy of the structure, enough for a number held in the VARIANT itself; a string or
    // an object in it would still belong to the caller.
    value = var;
    return S_OK;
  }

  HRESULT WINAPI QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The count is constant because the recorder lives on the test's stack, so no Release may delete
  // it.
  ULONG WINAPI AddRef() override { return 1; }
  ULONG WINAPI Release() override { return 1; }
  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return E_FAIL; }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                               AnnoScope) override {
    return E_FAIL;
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return E_FAIL; }
  HRESULT WINAPI SetHwndPropStr(HWND, DWORD, DWORD, MSAAPROPID, LPCWSTR) override { return E_FAIL; }
  HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                   AnnoScope) override {
    return E_FAIL;
  }
  HRESULT WINAPI ClearHwndProps(HWND, DWORD, DWORD, const MSAAPROPID*, int) override {
    return E_FAIL;
  }
  HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
    return E_FAIL;
  }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
    return E_FAIL;
  }
  HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_FAIL; }
  HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_FAIL; }
  HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                    AnnoScope) override {
    return E_FAIL;
  }
  HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return E_FAIL; }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
    return E_FAIL;
  }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
    return E_FAIL;
  }
};

// UI Automation's LiveSetting property, {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}, as published.
constexpr GUID LiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// The window's client area (the object a screen reader is given for it) becomes a polite live
// region: its changes are read out without interrupting the user.
TEST(MarkPoliteLiveRegion, AsksForAPoliteLiveSettingOnTheClientArea) {
  RecordingAnnotations service;
  // The recorder only stores and compares this handle, so it needs no real window behind it.
  const auto window = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(widgets::MarkPoliteLiveRegion(service, window), S_OK);
  EXPECT_EQ(service.calls, 1);
  EXPECT_EQ(service.window, window);
  // OBJID_CLIENT is a negative LONG; the cast gives it the unsigned type in which SetHwndProp
  // receives it.
  EXPECT_EQ(service.object, static_cast<DWORD>(OBJID_CLIENT));
  EXPECT_EQ(service.child, static_cast<DWORD>(CHILDID_SELF));
  EXPECT_TRUE(IsEqualGUID(service.property, LiveSetting));
  // The type is checked beside the number, since lVal is one member of a union and has meaning
  // only under VT_I4.
  EXPECT_EQ(service.value.vt, VT_I4);
  EXPECT_EQ(service.value.lVal, 1) << "Polite; Assertive (2) would interrupt the user";
}

}  // namespace
}  // namespace sumvane::testing
