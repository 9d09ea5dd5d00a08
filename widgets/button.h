#pragma once

#include <string>

#include "widgets/control.h"

namespace sumvane::widgets {

struct ButtonSettings {
  std::wstring caption;
  Bounds96 bounds;
  int id = 0;
  // The form's default button: Enter in the form clicks it, and it is drawn as such.
  bool isDefault = false;
};

// A push button; a click reaches OnClick through the parent's WM_COMMAND.
class Button final : public Control {
 public:
  void Create(Window& parent, const ButtonSettings& settings, int dpi);
  int Id() const { return id_; }

  NotifyEvent OnClick;

  void Command(WORD notification) override;

 private:
  int id_ = 0;
};

}  // namespace sumvane::widgets
