#pragma once

#include <windows.h>

#include <exception>
#include <stdexcept>

namespace sumvane::widgets {

// Receives every exception that escapes a handler, so that it never unwinds through the
// system's own frames; the window that was handling the message goes on working.
class ExceptionHandler {
 public:
  virtual ~ExceptionHandler() = default;
  virtual void HandleException(HWND window, const std::exception& error) = 0;
};

// For the catch (...) at a boundary with the system: hands whatever was thrown to `handler`,
// in words of its own when it is no std::exception.
inline void HandleCurrentException(ExceptionHandler& handler, HWND window) {
  try {
    throw;
  } catch (const std::exception& error) {
    handler.HandleException(window, error);
  } catch (...) {
    handler.HandleException(window, std::runtime_error("An unexpected error stopped this action."));
  }
}

}  // namespace sumvane::widgets
