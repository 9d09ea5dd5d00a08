#include "widgets/shift_state.h"

namespace sumvane::widgets {

ShiftState ShiftState::OfKeyMessage(LPARAM keyData) {
  const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  ShiftState state;
  const auto add = [&state](Shift s) { state.bits_ |= static_cast<unsigned>(s); };
  if (held(VK_SHIFT)) add(Shift::Shift);
  if (held(VK_CONTROL)) add(Shift::Ctrl);
  if ((HIWORD(keyData) & KF_ALTDOWN) != 0 || held(VK_MENU)) add(Shift::Alt);
  if (held(VK_LBUTTON)) add(Shift::Left);
  if (held(VK_RBUTTON)) add(Shift::Right);
  if (held(VK_MBUTTON)) add(Shift::Middle);
  return state;
}

}  // namespace sumvane::widgets
