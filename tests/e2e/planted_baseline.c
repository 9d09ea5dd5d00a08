/* The least a Windows program with a window imports (user32 and comctl32, as Sumvane.exe does),
   doing nothing: what Wine's own libraries load for it is loaded before its first instruction,
   and so is no doing of the program under test (planting.py). */
#include <windows.h>

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show) {
  (void)instance;
  (void)previous;
  (void)command;
  (void)show;
  InitCommonControls();
  return GetSystemMetrics(SM_CXSCREEN) > 0 ? 0 : 1;
}
