/* A library planted beside a program under test, named as one the program or the system's own
   libraries may ask for: once loaded, it writes a mark beside itself (its own path and ".ran"),
   and every export stands in for one of its namesake's, doing nothing. The build gives it the
   export names (planting.py). */
#include <windows.h>

int planted_export(void) {
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(self, path, 32768 - 8);
    if (length > 0 && length < 32768 - 8) {
      lstrcatW(path, L".ran");
      const HANDLE mark =
          CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
      if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
    }
  }
  return TRUE;
}
