#pragma once

#include <windows.h>

#include "widgets/flag_set.h"

namespace sumvane::widgets {

// The modifier keys and mouse buttons held while a key went down.
enum class Shift { Shift, Alt, Ctrl, Left, Right, Middle };

class ShiftState : public FlagSet<Shift> {
 public:
  using FlagSet::FlagSet;

  // From the thread's keyboard state and the key message's flags (Alt is in the flags).
  static ShiftState OfKeyMessage(LPARAM keyData);
};

}  // namespace sumvane::widgets
