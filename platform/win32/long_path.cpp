#include "platform/win32/long_path.h"

#include <windows.h>

#include "platform/full_path.h"
#include "platform/win32/wide_text.h"

namespace sumvane {

Win32PathArgument::Win32PathArgument(PathView path) : text_(AsWide(path)) {
  if (text_.starts_with(LR"(\\?\)")) return;
  // A short relative path in a deep current folder is long once the system completes it.
  const std::wstring full(AsWide(FullPathMaker().FullPathOf(path)));
  if (text_.size() < MAX_PATH && full.size() < MAX_PATH) return;
  if (full.starts_with(LR"(\\?\)")) {
    text_ = full;
  } else if (full.starts_with(LR"(\\)")) {
    text_ = LR"(\\?\UNC\)" + full.substr(2);
  } else {
    text_ = LR"(\\?\)" + full;
  }
}

}  // namespace sumvane
