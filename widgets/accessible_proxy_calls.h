#pragma once

#include <windows.h>

#include <oleacc.h>

namespace sumvane::widgets {

// The two calls of the system's accessibility library that the controls answer screen readers
// with. The library is not one that Windows always takes from its own folder, so it is loaded
// from there explicitly rather than imported (see SystemLibrary).
struct AccessibleProxyCalls {
  decltype(&CreateStdAccessibleObject) createStandardProxy = nullptr;
  decltype(&LresultFromObject) answerWithObject = nullptr;

  bool Available() const { return createStandardProxy && answerWithObject; }
};

// The system's, loaded on first use and kept for the process's life; both null where the library
// could not be loaded, and the controls then leave screen readers the system's own answers.
const AccessibleProxyCalls& SystemAccessibleProxyCalls();

}  // namespace sumvane::widgets
