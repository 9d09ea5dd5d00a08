#pragma once

#include <windows.h>

#include <exception>

namespace sumvane::widgets {

// Receives every exception that escapes a handler, so that it never unwinds through the
// system's own frames; the window that was handling the message goes on working.
class ExceptionHandler {
 public:
  virtual ~ExceptionHandler() = default;
  virtual void HandleException(HWND window, const std::exception& error) = 0;
};

}  // namespace sumvane::widgets
