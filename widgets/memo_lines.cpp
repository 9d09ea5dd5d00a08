#include "widgets/memo_lines.h"

#include <windows.h>

#include "widgets/control.h"

namespace sumvane::widgets {

// The last line is empty exactly when the text is empty or ends in a line break; the edit
// control knows where its last line starts and how long it is, so no text is copied.
bool MemoLines::LastLineIsEmpty() const {
  if (!pending_.empty()) return pending_.ends_with(LineBreak);
  const HWND edit = edit_.Handle();
  const auto lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
  const auto lastStart = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
  return SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0;
}

void MemoLines::AddAtEnd(const std::u16string& text) {
  const HWND edit = edit_.Handle();
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
  SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void MemoLines::Append(std::u16string_view line) {
  std::u16string addition;
  addition.reserve(line.size() + LineBreak.size());
  if (LastLineIsEmpty()) {
    addition.append(line).append(LineBreak);
  } else {
    addition.append(LineBreak).append(line);
  }
  if (updateDepth_ > 0) {
    pending_ += addition;
  } else {
    AddAtEnd(addition);
  }
}

void MemoLines::BeginUpdate() {
  if (updateDepth_++ != 0) return;
  const HWND edit = edit_.Handle();
  SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
  // Turning drawing off clears the visible bit in the system's own window procedure; where
  // the edit control keeps it, every change scrolls and repaints at once, at a cost that grows
  // with the text. Clearing it here holds drawing back all the same.
  const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
  hiddenForUpdate_ = (style & WS_VISIBLE) != 0;
  if (hiddenForUpdate_) SetWindowLongPtrW(edit, GWL_STYLE, style & ~WS_VISIBLE);
}

void MemoLines::EndUpdate() {
  if (--updateDepth_ != 0) return;
  if (!pending_.empty()) {
    AddAtEnd(pending_);
    pending_.clear();
  }
  if (hiddenForUpdate_) {
    SetWindowLongPtrW(edit_.Handle(), GWL_STYLE,
                      GetWindowLongPtrW(edit_.Handle(), GWL_STYLE) | WS_VISIBLE);
    hiddenForUpdate_ = false;
  }
  SendMessageW(edit_.Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(edit_.Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace sumvane::widgets
