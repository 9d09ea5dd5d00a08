#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "widgets/button.h"
#include "widgets/dpi.h"
#include "widgets/font.h"
#include "widgets/window.h"

namespace sumvane::widgets {

// Posted to a form by a push button inside it that gains or loses the focus. Posted, so that the
// form answers after the dialog manager, which takes the default border off every button when
// Tab moves the focus.
inline constexpr UINT WM_BUTTONFOCUS = WM_USER + 0x100;

// A form as its creator designed it; the widgets choose none of it.
struct FormSettings {
  std::wstring caption;
  int clientWidth96 = 0;
  int clientHeight96 = 0;
  std::wstring fontFace;
  int fontPoints = 0;
  // Asked for the DPI of the monitor the new window is on; a test gives a monitor of its own.
  int (*monitorDpi)(HWND window) = WindowDpi;
};

// A top-level window with a fixed single border, the system menu and a minimise button,
// centred on the screen in the button-face colour. Its client area, its controls and its font
// are laid out from their 96-DPI design at the DPI of the monitor it is on, and again when
// that changes (WM_DPICHANGED); the font is given to every control on it.
class Form : public Window {
 public:
  Form(ExceptionHandler& errors, FormSettings settings);
  ~Form() override;

  // Makes the window (not shown yet) and its controls, then runs OnCreate.
  void Create(bool ownsTaskbarButton);
  void Show(int how = SW_SHOWNORMAL);
  // Destroying the main form ends the message loop.
  void MakeMain() { isMain_ = true; }
  bool IsMain() const { return isMain_; }

  // Keyboard work of a dialog that the message loop asks of the form before the dialog manager
  // sees `message`: access-key underlines while Alt is held, and Alt+letter pressing the button
  // of that letter without taking the focus from where the user left it. True when the form
  // took the message.
  bool PreviewKey(const MSG& message);

  int Dpi() const { return dpi_; }
  HFONT FontHandle() const { return font_ ? font_->Handle() : nullptr; }

  NotifyEvent OnCreate;
  NotifyEvent OnDestroy;

 protected:
  // Creates the controls at Dpi(); the window exists, its font follows. When the DPI changes,
  // the form moves them to the places they were designed at.
  virtual void CreateControls() = 0;
  // Enter anywhere in the form clicks this button, unless the control with the focus wants it.
  void SetDefaultButton(const Button& button) { defaultButtonId_ = button.Id(); }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The window's rectangle around the designed client area at Dpi(), centred on the screen.
  RECT CentredFrame(DWORD exStyle) const;
  // The DPI changed to `dpi`: the window takes `suggested`, the system's rectangle for it there.
  void ChangeDpi(int dpi, const RECT& suggested);
  void GiveFontToControls(bool redraw);
  // Where the keys go on activation: the control that had the focus, else the first one.
  void RestoreFocus();
  // The button Enter presses: the push button with the focus, else the default button.
  LRESULT DefaultButtonId() const;
  // As in a dialog, the push button with the focus wears the default border, else the default
  // button: the border shows what Enter presses.
  void ShowDefaultBorder();
  // New system colours or theme: the system's controls are told, and everything is redrawn.
  void RepaintInNewColours(UINT message, WPARAM wParam, LPARAM lParam);

  FormSettings settings_;
  int dpi_ = DesignDpi;
  std::unique_ptr<Font> font_;
  int defaultButtonId_ = 0;
  HWND lastFocus_ = nullptr;
  bool isMain_ = false;
};

}  // namespace sumvane::widgets
