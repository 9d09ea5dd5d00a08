#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/win32/system_error_text.h"

namespace sumvane::widgets {

// A failed system call: what was attempted and the system's own words for the error code.
class Win32Error : public std::runtime_error {
 public:
  Win32Error(std::string_view action, DWORD code);
};

// Throws Win32Error with the calling thread's last error.
[[noreturn]] void ThrowLastError(std::string_view action);

}  // namespace sumvane::widgets
