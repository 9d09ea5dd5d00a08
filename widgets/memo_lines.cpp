#include "widgets/memo_lines.h"

#include "platform/win32/wide_text.h"
#include "widgets/control.h"

namespace sumvane::widgets {

// The append rule asks of the text itself, not of the control's lines: the control may take a
// lone LF or CR for a line break where the rule sees none. The text is read for the first line
// after each showing; until the next, the lines held back say how it ends.
bool MemoLines::NextLineFollowsDirectly() const {
  if (!pending_.empty()) return LineFollowsDirectly(pending_);
  const HWND edit = edit_.Handle();
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(edit, WideBuffer(text), static_cast<int>(text.size()))));
  return LineFollowsDirectly(text);
}

void MemoLines::AddAtEnd(const std::u16string& text) {
  const HWND edit = edit_.Handle();
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
  SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void MemoLines::Append(std::u16string_view line) {
  if (NextLineFollowsDirectly()) {
    pending_.append(line).append(LineBreak);
  } else {
    pending_.append(LineBreak).append(line);
  }
  if (updateDepth_ == 0) Flush();
}

void MemoLines::EndUpdate() {
  if (updateDepth_ == 0 || --updateDepth_ != 0 || pending_.empty()) return;
  if (!flushPosted_) {
    flushPosted_ = PostMessageW(edit_.Handle(), FlushMessage, 0, 0) != 0;
    if (!flushPosted_) return Flush();
  }
  FlushIfDue();
}

void MemoLines::FlushIfDue() {
  if (!pending_.empty() && std::chrono::steady_clock::now() - lastShown_ >= ShowInterval) Flush();
}

void MemoLines::OnFlushMessage() {
  flushPosted_ = false;
  Flush();
}

void MemoLines::Flush() {
  if (pending_.empty()) return;
  // Taken out first: the messages below reach Memo, which flushes before each of them.
  const std::u16string text = std::move(pending_);
  pending_.clear();
  const HWND edit = edit_.Handle();
  SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
  // Turning drawing off clears the visible bit in the system's own window procedure; where
  // the edit control keeps it, every change scrolls and repaints at once, at a cost that grows
  // with the text. Clearing it here holds drawing back all the same.
  const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
  const bool hidden = (style & WS_VISIBLE) != 0;
  if (hidden) SetWindowLongPtrW(edit, GWL_STYLE, style & ~WS_VISIBLE);
  AddAtEnd(text);
  if (hidden) SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) | WS_VISIBLE);
  SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
  // Painted now: a run of large files goes on holding the message loop after this.
  RedrawWindow(edit, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  lastShown_ = std::chrono::steady_clock::now();
}

}  // namespace sumvane::widgets
