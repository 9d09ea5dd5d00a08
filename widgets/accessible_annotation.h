#pragma once

#include <windows.h>

#include <string>

#include "widgets/accessible_proxy_calls.h"

namespace sumvane::widgets {

// What a control tells a screen reader beyond what the system's own proxy says of it.
struct AccessibleAnnotation {
  // The control's name; empty keeps the system's (a button's caption, a panel's text).
  std::wstring name;
  // Its role, one of ROLE_SYSTEM_*; 0 keeps the system's (an edit control is text).
  long role = 0;
};

// The answer to WM_GETOBJECT for `window`: for its client area, the system's standard proxy
// with the annotation's name and role in place of its own, everything else as the proxy says
// it; for any other part, or where `calls` are not available, 0, so that the system answers.
// The thread must run COM.
LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam,
                               const AccessibleAnnotation& annotation,
                               const AccessibleProxyCalls& calls = SystemAccessibleProxyCalls());

}  // namespace sumvane::widgets
