#include "widgets/open_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <string>

#include "widgets/win32_error.h"

namespace sumvane::widgets {
namespace {

// "All files|*.*" becomes "All files\0*.*\0\0", the form the dialog reads.
std::wstring DialogFilter(const std::wstring& filter) {
  std::wstring result = filter;
  std::replace(result.begin(), result.end(), L'|', L'\0');
  result.append(2, L'\0');
  return result;
}

Path ToPath(std::wstring_view text) {
  return Path(text.begin(), text.end());
}

}  // namespace

bool OpenDialog::Execute() {
  files_.clear();
  const std::wstring filter = DialogFilter(Filter);
  DWORD flags = OFN_EXPLORER;
  if (Options.Contains(OpenOption::AllowMultiSelect)) flags |= OFN_ALLOWMULTISELECT;
  if (Options.Contains(OpenOption::FileMustExist)) flags |= OFN_FILEMUSTEXIST;
  for (;;) {
    std::wstring buffer(std::max<std::size_t>(capacity_, 2), L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(FilterIndex);
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    dialog.Flags = flags;
    if (GetOpenFileNameW(&dialog)) {
      TakeChoice(buffer);
      return true;
    }
    const DWORD error = CommDlgExtendedError();
    if (error == 0) return false;
    if (error != FNERR_BUFFERTOOSMALL) throw Win32Error("GetOpenFileNameW", error);
    // The first two bytes hold the length needed, which cannot say more than 65,535.
    const std::size_t needed = static_cast<WORD>(buffer[0]);
    capacity_ = std::max(needed + 2, capacity_ * 2);
  }
}

// One file: its full path. Several: the folder, then each name, each ended by a null.
void OpenDialog::TakeChoice(const std::wstring& buffer) {
  std::vector<std::wstring_view> parts;
  for (std::size_t start = 0; start < buffer.size() && buffer[start] != L'\0';) {
    const std::size_t end = buffer.find(L'\0', start);
    parts.emplace_back(buffer.data() + start, end - start);
    start = end + 1;
  }
  if (parts.size() == 1) {
    files_.push_back(ToPath(parts.front()));
    return;
  }
  std::wstring folder(parts.empty() ? std::wstring_view() : parts.front());
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  for (std::size_t i = 1; i < parts.size(); ++i) files_.push_back(ToPath(folder + std::wstring(parts[i])));
}

}  // namespace sumvane::widgets
