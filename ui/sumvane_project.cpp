// The program's start: the application object, then the main window, then the message loop.
#include <windows.h>

#include <exception>

#include "platform/win32/library_search.h"
#include "ui/program_services.h"
#include "ui/sumvane.h"
#include "widgets/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything can load a library. Where the system cannot do it, the window runs as it
  // would anyway: the result changes nothing it does.
  sumvane::LoadLibrariesFromTheSystemFolderOnly();
  sumvane::ProgramServices services;
  sumvane::widgets::Application application;
  try {
    application.Initialize();
    application.MainFormOnTaskBar = true;
    application.Title = L"Sumvane";
    application.CreateForm<sumvane::TSumvanefrm>(services.ForWindow());
    application.Run();
  } catch (const std::exception& error) {
    application.HandleException(nullptr, error);
    return 1;
  }
  return 0;
}
