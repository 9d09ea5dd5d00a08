/*
 * Words the warning about unreadable files and shows it in a modal message box, so that Notify
 * returns only once the user has closed it.
 */
#include "ui/unreadable_files_notifier.h"

#include <algorithm>
#include <string>

#include "platform/utf.h"
#include "platform/win32/wide_text.h"

namespace sumvane {
namespace {

// A box taller than the screen would hide its OK button.
constexpr std::size_t MostNamesShown = 20;

}  // namespace

std::u16string UnreadableFilesMessage(const std::vector<Path>& files) {
  std::u16string text =
      u"These files could not be read. Their blocks show 0, which is not their checksum:\r\n";
  const std::size_t shown = std::min(files.size(), MostNamesShown);
  for (std::size_t i = 0; i < shown; ++i) text.append(u"\r\n").append(files[i]);
  // With 23 files, 20 are named and the last line counts 3 more; with exactly 20 that line is left
  // out.
  if (files.size() > shown) {
    text.append(u"\r\n... and " + Utf8ToUtf16(std::to_string(files.size() - shown)) + u" more.");
  }
  return text;
}

void MessageBoxNotifier::Notify(HWND owner, const std::vector<Path>& files) {
  const std::u16string text = UnreadableFilesMessage(files);
  MessageBoxW(owner, WideCString(text), L"Sumvane", MB_OK | MB_ICONWARNING);
}

}  // namespace sumvane
