/*
 * Copies text into movable global memory, as the clipboard requires, and hands that memory to the
 * system.
 */
#include "widgets/clipboard.h"

#include <cstring>

#include "widgets/clipboard_session.h"
#include "widgets/global_memory.h"
#include "widgets/win32_error.h"

namespace sumvane::widgets {

void SetClipboardText(HWND owner, std::u16string_view text) {
  // One unit more for the terminating null: "abc" takes 8 bytes, empty text 2.
  GlobalMemory memory(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  {
    const GlobalMemoryLock lock(memory.Handle());
    auto* data = static_cast<char16_t*>(lock.Data());
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    data[text.size()] = u'\0';
  }
  const ClipboardSession clipboard(owner);
  if (!EmptyClipboard()) ThrowLastError("EmptyClipboard");
  if (!SetClipboardData(CF_UNICODETEXT, memory.Handle())) ThrowLastError("SetClipboardData");
  // Once SetClipboardData succeeds the system owns the memory, so it must not be freed here.
  memory.Release();
}

}  // namespace sumvane::widgets
