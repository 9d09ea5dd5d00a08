/*
 * Collects the modifiers and mouse buttons held during a key message into one set.
 */
#include "widgets/shift_state.h"

namespace sumvane::widgets {

ShiftState ShiftState::OfKeyMessage(LPARAM keyData) {
  // The high bit means down, as of the messages this thread has taken from its queue, not this
  // instant.
  const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  ShiftState state;
  if (held(VK_SHIFT)) state.Add(Shift::Shift);
  if (held(VK_CONTROL)) state.Add(Shift::Ctrl);
  if ((HIWORD(keyData) & KF_ALTDOWN) != 0 || held(VK_MENU)) state.Add(Shift::Alt);
  if (held(VK_RMENU)) state.Add(Shift::AltGr);
  if (held(VK_LBUTTON)) state.Add(Shift::Left);
  if (held(VK_RBUTTON)) state.Add(Shift::Right);
  if (held(VK_MBUTTON)) state.Add(Shift::Middle);
  return state;
}

}  // namespace sumvane::widgets
