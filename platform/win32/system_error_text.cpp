#include "platform/win32/system_error_text.h"

#include <memory>

#include "platform/utf.h"
#include "platform/win32/wide_text.h"

namespace sumvane {
namespace {

struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

}  // namespace

std::string SystemErrorText(DWORD code) {
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is where the system puts the
  // address of the text it allocated, which LocalFree releases.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const std::unique_ptr<wchar_t, LocalFreer> owned(text);
  std::u16string_view message = AsUtf16({text, length});
  while (!message.empty() && message.back() <= u' ') message.remove_suffix(1);
  return Utf16ToUtf8(message);
}

}  // namespace sumvane
