#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "widgets/accessible_annotation.h"
#include "widgets/control.h"
#include "widgets/shift_state.h"

namespace sumvane::widgets {

struct MemoSettings {
  Bounds96 bounds;
  int id = 0;
  // What a screen reader calls the text area, which has no caption of its own.
  std::wstring accessibleName;
};

// `key` is the virtual-key code; a handler that sets it to 0 keeps it from the control.
using KeyEvent = std::function<void(Component& sender, WORD& key, ShiftState shift)>;

// A multi-line text area the user may edit: vertical scroll bar, no word wrap, Enter starts a
// new line, Tab moves on to the next control. It holds any amount of text.
class Memo final : public Control {
 public:
  Memo() = default;
  ~Memo() override;

  void Create(Window& parent, const MemoSettings& settings, int dpi);

  std::u16string Text() const;
  // Adds `text` after the last character, with drawing held back during the change. A
  // selection the user made stays, and so does the view; otherwise the caret goes to the end,
  // in view. What is on screen stays as it was until Redraw: the caller decides how often
  // drawing is worth its cost.
  void AppendAtEnd(const std::u16string& text) noexcept;
  // Draws the area and its frame anew at once, since whoever calls may go on holding the
  // message loop.
  void Redraw() noexcept;
  void SelectAll();
  // Read-only text can still be scrolled, selected and copied, but not changed by the user.
  void SetReadOnly(bool readOnly);
  bool ReadOnly() const;

  KeyEvent OnKeyDown;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool swallowChar_ = false;
  AccessibleAnnotation accessible_;
};

}  // namespace sumvane::widgets
