/*
 * Marks a window as a polite live region, so that screen readers can announce its changes without
 * interrupting. One overload makes the system's annotation service and passes it to the other,
 * which sets the property.
 */
#include "widgets/live_region.h"

#include "widgets/com.h"

namespace sumvane::widgets {
namespace {

// Spelled out: MinGW's headers declare them only for programs that need Windows 8, or not at
// all.
constexpr GUID LiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long Polite = 1;  // LiveSetting's Polite
constexpr GUID AccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID AccPropServicesId = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

}  // namespace

HRESULT MarkPoliteLiveRegion(IAccPropServices& service, HWND window) {
  // The property's value is an integer, so the variant needs VT_I4 and owns nothing to clear.
  VARIANT setting{};
  setting.vt = VT_I4;
  setting.lVal = Polite;
  return service.SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             LiveSettingProperty, setting);
}

void MarkPoliteLiveRegion(HWND window) {
  ComPtr<IAccPropServices> service;
  // Fails also when COM is not initialized on this thread; the window then simply stays unmarked.
  if (FAILED(CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                              AccPropServicesId, reinterpret_cast<void**>(service.Put())))) {
    return;
  }
  // The mark is an aid only, so its failure is dropped.
  static_cast<void>(MarkPoliteLiveRegion(*service.Get(), window));
}

}  // namespace sumvane::widgets
