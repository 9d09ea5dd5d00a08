#pragma once

#include <windows.h>

#include "widgets/flag_set.h"

namespace sumvane::widgets {

// The modifier keys and mouse buttons held while a key went down. AltGr is the right Alt key,
// which the system delivers as Ctrl+Alt: with it Ctrl and Alt are held too.
enum class Shift { Shift, Alt, Ctrl, Left, Right, Middle, AltGr };

class ShiftState : public FlagSet<Shift> {
 public:
  using FlagSet::FlagSet;

  // From the thread's keyboard state and the key message's flags (Alt is in the flags).
  static ShiftState OfKeyMessage(LPARAM keyData);
};

}  // namespace sumvane::widgets
