// Asks a top-level window, from outside, whether it answers: every 100 ms it sends the window a
// message that does nothing (WM_NULL) and waits at most 500 ms for the answer, as the system and
// other programs do before they call a window "Not Responding".
//   answer_probe TITLE FILE
// starts asking once a visible window of that title exists and asks until its standard input
// ends. Writes one line per try to FILE as it goes (cmake/wine-run passes a program's output on
// only once it has ended):
//   try  at-ms  answered|unanswered  waited-ms
// where at-ms is the moment the try was sent, on the performance counter's clock in
// milliseconds; a line on standard input marks a moment on that clock, the one the line came:
//   mark  at-ms
// then a closing line
//   tries N unanswered K longest-ms W
// Exit status: 0 asked, 1 bad arguments or FILE not written, 2 no such window within 60 s.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "performance_counter.h"

namespace {

constexpr DWORD IntervalMs = 100;
constexpr UINT WaitMs = 500;

HWND FindVisible(const wchar_t* title) {
  for (int waited = 0; waited < 600; ++waited) {
    const HWND window = FindWindowW(nullptr, title);
    if (window && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

// The C runtime locks the file for each call: the lines of both threads stay whole.
void Say(std::FILE* file, const char* format, auto... values) {
  std::fprintf(file, format, values...);
  std::fflush(file);
}

struct Input {
  std::FILE* record;
  std::atomic<bool> ended{false};
};

// Reads standard input to its end on a thread of its own, marking the moment each line comes,
// then sets `ended`.
DWORD WINAPI ReadInput(void* state) {
  auto& input = *static_cast<Input*>(state);
  char buffer[256];
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) &&
         read > 0) {
    const double now = NowMs();
    for (DWORD i = 0; i < read; ++i) {
      if (buffer[i] == '\n') Say(input.record, "mark %.1f\n", now);
    }
  }
  input.ended.store(true);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputws(L"usage: answer_probe TITLE FILE\n", stderr);
    return 1;
  }
  std::FILE* record = _wfopen(argv[2], L"w");
  if (!record) {
    std::fputws(L"answer_probe: cannot write FILE\n", stderr);
    return 1;
  }
  const HWND window = FindVisible(argv[1]);
  if (!window) {
    std::fputws(L"answer_probe: no visible window of that title\n", stderr);
    return 2;
  }
  Input input{record};
  const HANDLE reader = CreateThread(nullptr, 0, ReadInput, &input, 0, nullptr);
  int tries = 0;
  int unanswered = 0;
  double longest = 0;
  while (!input.ended.load() && IsWindow(window)) {
    const double sent = NowMs();
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG,
                                              WaitMs, &result) != 0;
    const double waited = NowMs() - sent;
    ++tries;
    if (!answered) ++unanswered;
    if (waited > longest) longest = waited;
    Say(record, "try %.1f %s %.1f\n", sent, answered ? "answered" : "unanswered", waited);
    const double next = sent + IntervalMs;
    const double now = NowMs();
    if (now < next) Sleep(static_cast<DWORD>(next - now));
  }
  Say(record, "tries %d unanswered %d longest-ms %.1f\n", tries, unanswered, longest);
  // The reader still writes marks until standard input ends.
  if (reader) {
    WaitForSingleObject(reader, INFINITE);
    CloseHandle(reader);
  }
  std::fclose(record);
  return 0;
}
