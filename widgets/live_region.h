#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <oleacc.h>

namespace sumvane::widgets {

// Marks the client area of `window` a polite live region (UI Automation's LiveSetting) in the
// system's annotation service `service`: screen readers then read out its changes where the
// user is, without moving there (Windows 8 and later). The service's result.
HRESULT MarkPoliteLiveRegion(IAccPropServices& service, HWND window);

// The same through the system's own annotation service; where there is none, or it cannot
// (Windows 7), the window is no live region, and its changes are told as name changes alone.
void MarkPoliteLiveRegion(HWND window);

}  // namespace sumvane::widgets
