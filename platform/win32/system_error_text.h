#pragma once

#include <windows.h>

#include <string>

namespace sumvane {

// The system's own words for an error code, in UTF-8, without the line end it ends them with;
// empty where it has none.
std::string SystemErrorText(DWORD code);

}  // namespace sumvane
