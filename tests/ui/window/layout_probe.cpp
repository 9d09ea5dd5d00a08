// Makes the main window as the program does, in a process of its own so that the system's DPI
// is the one Wine read when the process started, and prints its measured layout on one line.
#include <windows.h>

#include <cstdio>
#include <exception>

#include "ui/program_services.h"
#include "ui/sumvane.h"
#include "ui/window/measured_layout.h"
#include "widgets/application.h"

int main() {
  sumvane::ProgramServices services;
  sumvane::widgets::Application application;
  try {
    application.Initialize();
    auto& form = application.CreateForm<sumvane::TSumvanefrm>(services.ForWindow());
    form.Show();
    application.ProcessMessages();
    std::printf("%s\n", sumvane::testing::ToText(sumvane::testing::MeasureLayout(form)).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
