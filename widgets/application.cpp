/*
 * Runs the thread's messages, either in the main loop or in passing during long work. Both ways
 * meet in Dispatch, which offers a message to the main form's key preview, then to the dialog
 * keys, and only then to the window it is meant for.
 */
#include "widgets/application.h"

#include <commctrl.h>

#include "platform/utf.h"
#include "platform/win32/wide_text.h"

namespace sumvane::widgets {

// Destroys the forms last created first, an order the vector does not promise, while com_ is still
// alive.
Application::~Application() {
  while (!forms_.empty()) forms_.pop_back();
}

void Application::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  com_.emplace();
}

void Application::Run() {
  if (!mainForm_) return;
  mainForm_->Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

bool Application::ProcessMessages(const MessageFilter& filter) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Taking WM_QUIT removed it from the queue. Posting it again with its exit code lets
      // GetMessageW in Run return 0 and end the loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (filter && filter(message)) continue;
    Dispatch(message);
  }
  return true;
}

void Application::ProcessSentMessages() {
  MSG message;
  // Looking at the queue is what delivers waiting sent messages; `message` itself is not used.
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

void Application::Dispatch(MSG& message) {
  if (mainForm_ && mainForm_->Handle() && mainForm_->PreviewKey(message)) return;
  // Tab, the arrow keys and Enter move between the controls and press the default button.
  if (mainForm_ && mainForm_->Handle() && IsDialogMessageW(mainForm_->Handle(), &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Application::HandleException(HWND window, const std::exception& error) {
  const std::u16string text = Utf8ToUtf16(error.what());
  const HWND owner = window ? GetAncestor(window, GA_ROOT) : nullptr;
  MessageBoxW(owner, WideCString(text), Title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace sumvane::widgets
