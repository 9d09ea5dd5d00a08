#pragma once

#include <windows.h>

#include <initializer_list>

namespace sumvane::widgets {

// The modifier keys and mouse buttons held while a key went down.
enum class Shift : unsigned {
  Shift = 1 << 0,
  Alt = 1 << 1,
  Ctrl = 1 << 2,
  Left = 1 << 3,
  Right = 1 << 4,
  Middle = 1 << 5,
};

class ShiftState {
 public:
  ShiftState() = default;
  ShiftState(std::initializer_list<Shift> held) {
    for (Shift s : held) bits_ |= static_cast<unsigned>(s);
  }
  bool Contains(Shift s) const { return (bits_ & static_cast<unsigned>(s)) != 0; }
  bool operator==(const ShiftState&) const = default;

  // From the thread's keyboard state and the key message's flags (Alt is in the flags).
  static ShiftState OfKeyMessage(LPARAM keyData);

 private:
  unsigned bits_ = 0;
};

}  // namespace sumvane::widgets
