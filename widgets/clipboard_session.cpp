/*
 * Throws when opening fails, so the destructor does not close a clipboard that was never opened.
 */
#include "widgets/clipboard_session.h"

#include "widgets/win32_error.h"

namespace sumvane::widgets {

ClipboardSession::ClipboardSession(HWND owner) {
  if (!OpenClipboard(owner)) ThrowLastError("Cannot open clipboard");
}

}  // namespace sumvane::widgets
