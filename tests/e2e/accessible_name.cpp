// What a screen reader hears of a window's text area: accessible_name TITLE prints, as UTF-8,
// the name that the accessibility proxy of the first edit control of the top-level window TITLE
// gives, asked from outside through AccessibleObjectFromWindow as a screen reader asks.
// Exit status: 0 printed, 1 bad arguments, 2 no such window or control, 3 no name.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK TakeFirstEdit(HWND child, LPARAM into) {
  wchar_t kind[64] = {};
  GetClassNameW(child, kind, 64);
  if (lstrcmpiW(kind, L"Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(into) = child;
  return FALSE;
}

HWND FirstEdit(HWND window) {
  HWND found = nullptr;
  EnumChildWindows(window, TakeFirstEdit, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string Utf8(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 1;
  const HWND window = FindWindowW(nullptr, argv[1]);
  const HWND edit = window ? FirstEdit(window) : nullptr;
  if (!edit) return 2;
  CoInitialize(nullptr);
  // Spelled out: MinGW's import library resolves IID_IAccessible to a thunk, not to the GUID.
  constexpr GUID AccessibleId = {
      0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* accessible = nullptr;
  int status = 3;
  if (SUCCEEDED(AccessibleObjectFromWindow(edit, static_cast<DWORD>(OBJID_CLIENT), AccessibleId,
                                           reinterpret_cast<void**>(&accessible)))) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (accessible->get_accName(self, &name) == S_OK && name) {
      std::fputs(Utf8(name, static_cast<int>(SysStringLen(name))).c_str(), stdout);
      SysFreeString(name);
      status = 0;
    }
    accessible->Release();
  }
  CoUninitialize();
  return status;
}
