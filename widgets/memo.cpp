#include "widgets/memo.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"
#include "widgets/window.h"

namespace sumvane::widgets {

Memo::~Memo() {
  if (Handle() && IsWindow(Handle())) RemoveWindowSubclass(Handle(), Subclass, 0);
}

void Memo::Create(Window& parent, const MemoSettings& settings, int dpi) {
  CreateHandle(parent, L"EDIT", WS_EX_CLIENTEDGE,
               WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                   ES_WANTRETURN | ES_NOHIDESEL,
               L"", settings.bounds, dpi, settings.id);
  accessible_.name = settings.accessibleName;
  // The default limit of 32,767 characters holds about 700 blocks; 0 lifts it altogether.
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
  SetWindowSubclass(Handle(), Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

std::u16string Memo::Text() const {
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())), u'\0');
  const int copied = GetWindowTextW(Handle(), WideBuffer(text), static_cast<int>(text.size() + 1));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

namespace {

// Turning drawing off clears the visible bit in the system's own window procedure; where the
// edit control keeps it, every change scrolls and repaints at once, at a cost that grows with
// the text. Clearing the bit as well holds drawing back all the same.
class DrawingHeldBack {
 public:
  explicit DrawingHeldBack(HWND edit) : edit_(edit) {
    SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
    const LONG_PTR style = GetWindowLongPtrW(edit_, GWL_STYLE);
    hidden_ = (style & WS_VISIBLE) != 0;
    if (hidden_) SetWindowLongPtrW(edit_, GWL_STYLE, style & ~WS_VISIBLE);
  }
  ~DrawingHeldBack() {
    if (hidden_) {
      SetWindowLongPtrW(edit_, GWL_STYLE, GetWindowLongPtrW(edit_, GWL_STYLE) | WS_VISIBLE);
    }
    SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
  }
  DrawingHeldBack(const DrawingHeldBack&) = delete;
  DrawingHeldBack& operator=(const DrawingHeldBack&) = delete;

 private:
  HWND edit_;
  bool hidden_ = false;
};

}  // namespace

void Memo::AppendAtEnd(const std::u16string& text) noexcept {
  const DrawingHeldBack heldBack(Handle());
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
               reinterpret_cast<LPARAM>(&selectionEnd));
  // Text the user selected, during a long run perhaps to copy it, stays selected and in view;
  // otherwise the new text is shown, as typing it would.
  const bool keepSelection = selectionStart != selectionEnd;
  const LRESULT firstLine = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);

  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(Handle()));
  SendMessageW(Handle(), EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(WideCString(text)));

  if (keepSelection) {
    SendMessageW(Handle(), EM_SETSEL, selectionStart, static_cast<LPARAM>(selectionEnd));
    const LRESULT nowFirst = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(Handle(), EM_LINESCROLL, 0, firstLine - nowFirst);
  }
}

void Memo::Redraw() noexcept {
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Memo::SelectAll() {
  SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void Memo::SetReadOnly(bool readOnly) {
  SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool Memo::ReadOnly() const {
  return (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

LRESULT Memo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      swallowChar_ = false;
      if (!OnKeyDown) break;
      WORD key = static_cast<WORD>(wParam);
      OnKeyDown(*this, key, ShiftState::OfKeyMessage(lParam));
      if (key == 0) {
        // The character this key stroke was translated into must not reach the control either.
        swallowChar_ = true;
        return 0;
      }
      wParam = key;
      break;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
      if (swallowChar_) {
        swallowChar_ = false;
        return 0;
      }
      break;
    case WM_GETOBJECT:
      if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam, accessible_)) {
        return answer;
      }
      break;
    case WM_GETDLGCODE: {
      // A multi-line edit asks for every key; Tab belongs to the form, Enter to the text.
      LRESULT code = DefSubclassProc(Handle(), message, wParam, lParam) & ~DLGC_WANTALLKEYS;
      const auto* pending = reinterpret_cast<const MSG*>(lParam);
      if (pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN) {
        code |= DLGC_WANTMESSAGE;
      }
      return code & ~DLGC_WANTTAB;
    }
    default:
      break;
  }
  return DefSubclassProc(Handle(), message, wParam, lParam);
}

LRESULT CALLBACK Memo::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR self) {
  auto& memo = *reinterpret_cast<Memo*>(self);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, Subclass, 0);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  try {
    return memo.HandleMessage(message, wParam, lParam);
  } catch (...) {
    HandleCurrentException(memo.Parent().Errors(), window);
    return 0;
  }
}

}  // namespace sumvane::widgets
