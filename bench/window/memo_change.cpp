// What one change costs the window's text area, by its parts: appending at the end (the
// selection moved there, the text replaced) and drawing the area anew, at several lengths of
// text already in the area and of text appended. A part whose cost grows with the text already
// there, whatever the change, is one the window should pay seldom.
//   cmake/wine-run build/win64/bench/window/memo_change.exe   (with a display)
// Prints milliseconds per change, the mean of a few.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/output_lines.h"
#include "core/report.h"
#include "ui/program_services.h"
#include "ui/sumvane.h"
#include "widgets/application.h"

namespace {

// Report blocks of about `length` code units in all.
std::u16string Blocks(std::size_t length) {
  sumvane::TextOutputLines lines(u"");
  for (std::uint32_t i = 0; lines.Text().size() < length; ++i) {
    const std::string digits = std::to_string(i);
    sumvane::AppendReportBlock(
        lines, u"C:\\Data\\Folder\\File " + std::u16string(digits.begin(), digits.end()) + u".bin",
        i * 2654435761u);
  }
  return lines.Text();
}

template <class Work>
double Milliseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int wmain() {
  sumvane::ProgramServices services;
  sumvane::widgets::Application application;
  application.Initialize();
  auto& window = application.CreateForm<sumvane::TSumvanefrm>(services.ForWindow());
  window.Show();
  application.ProcessMessages();
  sumvane::widgets::Memo& area = window.m_Container;

  std::printf("%10s %10s %12s %12s\n", "text", "appended", "append_ms", "redraw_ms");
  constexpr int Changes = 4;
  for (const std::size_t text : {std::size_t{0}, std::size_t{1000000}, std::size_t{3000000}}) {
    const std::u16string before = Blocks(text);
    for (const std::size_t appended : {std::size_t{1024}, std::size_t{65536}}) {
      SetWindowTextW(area.Handle(), reinterpret_cast<const wchar_t*>(before.c_str()));
      const std::u16string change = Blocks(appended);
      double append = 0, redraw = 0;
      for (int i = 0; i < Changes; ++i) {
        append += Milliseconds([&] { area.AppendAtEnd(change); });
        redraw += Milliseconds([&] { area.Redraw(); });
      }
      std::printf("%10zu %10zu %12.1f %12.1f\n", before.size(), change.size(), append / Changes,
                  redraw / Changes);
      std::fflush(stdout);
    }
  }
  return 0;
}
