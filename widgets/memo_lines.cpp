#include "widgets/memo_lines.h"

#include <windows.h>

#include <string>
#include <utility>

#include "widgets/control.h"

namespace sumvane::widgets {

// The last line is empty exactly when the text is empty or ends in a line break; the edit
// control knows where its last line starts and how long it is, so no text is copied.
bool MemoLines::LastLineIsEmpty() const {
  const HWND edit = edit_.Handle();
  const auto lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
  const auto lastStart = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
  return SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0;
}

void MemoLines::Append(std::u16string_view line) {
  // The control's text followed by what is pending: once something is pending, its end is the
  // text's end, and the control parts lines only at CR LF.
  const bool lastLineIsEmpty = pending_.empty() ? LastLineIsEmpty() : pending_.ends_with(LineBreak);
  if (lastLineIsEmpty) {
    pending_.append(line).append(LineBreak);
  } else {
    pending_.append(LineBreak).append(line);
  }
  if (updateDepth_ == 0) WriteAtEnd(std::exchange(pending_, {}));
}

void MemoLines::WriteAtEnd(const std::u16string& addition) {
  const HWND edit = edit_.Handle();
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
  SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(addition.c_str()));
}

void MemoLines::BeginUpdate() {
  if (updateDepth_++ == 0) SendMessageW(edit_.Handle(), WM_SETREDRAW, FALSE, 0);
}

void MemoLines::EndUpdate() {
  if (--updateDepth_ != 0) return;
  if (!pending_.empty()) WriteAtEnd(std::exchange(pending_, {}));
  SendMessageW(edit_.Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(edit_.Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace sumvane::widgets
