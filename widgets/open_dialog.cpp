#include "widgets/open_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <new>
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

// Room for the folder and every name the user picked or typed: the names box holds each
// name with quotes and a space where the result has one null, and a typed relative path
// can grow by a folder when it is made full.
std::size_t LengthNeeded(HWND dialog) {
  const auto folder = SendMessageW(dialog, CDM_GETFOLDERPATH, 0, 0);
  const auto names = SendMessageW(dialog, CDM_GETSPEC, 0, 0);
  return static_cast<std::size_t>(std::max<LRESULT>(folder, 0) + std::max<LRESULT>(names, 0)) +
         MAX_PATH;
}

// Makes the result buffer big enough before the dialog writes into it. When the choice is
// confirmed into a buffer that was too small (some systems cut it short without a word),
// the buffer grows, the confirmation is refused and pressed again.
UINT_PTR GrowForChoice(HWND hook, LPARAM lParam) {
  const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
  const UINT code = notice->hdr.code;
  if (code != CDN_SELCHANGE && code != CDN_FILEOK) return 0;
  const HWND dialog = GetParent(hook);
  OPENFILENAMEW& request = *notice->lpOFN;
  auto& buffer = *reinterpret_cast<std::wstring*>(request.lCustData);
  const std::size_t needed = LengthNeeded(dialog);
  if (needed <= request.nMaxFile) return 0;
  buffer.assign(needed, L'\0');
  request.lpstrFile = buffer.data();
  request.nMaxFile = static_cast<DWORD>(buffer.size());
  if (code != CDN_FILEOK) return 0;
  SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return 1;
}

UINT_PTR CALLBACK Hook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  // Nothing may unwind through the dialog's own frames; without the room, the buffer stays
  // as it is and the dialog reports the shortfall itself.
  try {
    return GrowForChoice(hook, lParam);
  } catch (const std::bad_alloc&) {
    return 0;
  }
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
    dialog.Flags = flags | OFN_ENABLEHOOK;
    dialog.lpfnHook = Hook;
    dialog.lCustData = reinterpret_cast<LPARAM>(&buffer);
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
    const std::size_t end = std::min(buffer.find(L'\0', start), buffer.size());
    parts.emplace_back(buffer.data() + start, end - start);
    start = end + 1;
  }
  if (parts.size() == 1) {
    files_.push_back(ToPath(parts.front()));
    return;
  }
  std::wstring folder(parts.empty() ? std::wstring_view() : parts.front());
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  for (std::size_t i = 1; i < parts.size(); ++i)
    files_.push_back(ToPath(folder + std::wstring(parts[i])));
}

}  // namespace sumvane::widgets
