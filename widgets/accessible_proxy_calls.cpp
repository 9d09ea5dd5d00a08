#include "widgets/accessible_proxy_calls.h"

#include "platform/win32/system_library.h"

namespace sumvane::widgets {
namespace {

// The library and the calls found in it, owned together so that the calls never outlive it.
struct AccessibilityLibrary {
  SystemLibrary library{L"oleacc.dll"};
  AccessibleProxyCalls calls{
      library.Find<decltype(CreateStdAccessibleObject)>("CreateStdAccessibleObject"),
      library.Find<decltype(LresultFromObject)>("LresultFromObject")};
};

}  // namespace

const AccessibleProxyCalls& SystemAccessibleProxyCalls() {
  // Loaded once for every control of the process: controls answer screen readers from their
  // first WM_GETOBJECT to the end, after the window objects that own them are gone.
  static const AccessibilityLibrary loaded;
  return loaded.calls;
}

}  // namespace sumvane::widgets
