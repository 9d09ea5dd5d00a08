#pragma once
// The clock of the end-to-end helpers' measurements: the performance counter, in milliseconds,
// so that the moments one helper writes down compare with each other.
#include <windows.h>

inline double NowMs() {
  LARGE_INTEGER counter;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
