#include "platform/win32/long_path.h"

#include <windows.h>

namespace sumvane {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring_view AsWide(PathView path) {
  return {reinterpret_cast<const wchar_t*>(path.data()), path.size()};
}

std::wstring FullPath(const std::wstring& path) {
  std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD length =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return path;
  full.resize(length);
  return full;
}

}  // namespace

Win32PathArgument::Win32PathArgument(PathView path) : text_(AsWide(path)) {
  if (text_.starts_with(LR"(\\?\)")) return;
  // A short relative path in a deep current folder is long once the system completes it.
  const std::wstring full = FullPath(text_);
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
