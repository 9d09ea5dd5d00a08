/*
 * Shows the system's file dialog and turns the choice into paths. Execute sets the flags, file
 * types and start folder before Show, then walks the result array item by item. Cancelling yields
 * false; other failures throw, except a start folder that cannot be resolved. The paths wait in
 * files_ until TakeFiles moves them out.
 */
#include "widgets/open_dialog.h"

#include <algorithm>
#include <string>

#include "platform/win32/wide_text.h"
#include "widgets/com.h"
#include "widgets/open_dialog_options.h"

namespace sumvane::widgets {
namespace {

constexpr std::string_view ShowFailure = "Cannot show the Open dialog";
constexpr std::string_view ResultFailure = "Cannot take the files chosen in the Open dialog";

// "All files|*.*" becomes {"All files", "*.*"}; a name without a pattern is left out.
std::vector<std::wstring> FilterParts(const std::wstring& filter) {
  std::vector<std::wstring> parts;
  // The bound is <= so that an empty part after a final '|' still counts. For "All files|*.*" (13
  // characters) end is 9, then 13; start becomes 14 and the loop stops.
  for (std::size_t start = 0; start <= filter.size();) {
    const std::size_t end = std::min(filter.find(L'|', start), filter.size());
    parts.emplace_back(filter, start, end - start);
    start = end + 1;
  }
  if (parts.size() % 2 != 0) parts.pop_back();
  return parts;
}

}  // namespace

bool OpenDialog::Execute() {
  files_.clear();
  // Declared before the COM pointers, so destroyed after them: they must be released while COM is
  // still up.
  const ComApartment com;
  ComPtr<IFileOpenDialog> dialog;
  ThrowIfFailed(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(dialog.Put())),
                ShowFailure);
  ThrowIfFailed(dialog->SetOptions(DialogOptions(Options)), ShowFailure);

  const std::vector<std::wstring> parts = FilterParts(Filter);
  // The entries only point into `parts`, which must stay unchanged while they are in use.
  std::vector<COMDLG_FILTERSPEC> types;
  for (std::size_t i = 0; i < parts.size(); i += 2)
    types.push_back({parts[i].c_str(), parts[i + 1].c_str()});
  if (!types.empty()) {
    const auto count = static_cast<UINT>(types.size());
    ThrowIfFailed(dialog->SetFileTypes(count, types.data()), ShowFailure);
    // The system counts types from 1: with two types, 0 becomes 1 and 5 becomes 2.
    const int index = std::clamp(FilterIndex, 1, static_cast<int>(count));
    ThrowIfFailed(dialog->SetFileTypeIndex(static_cast<UINT>(index)), ShowFailure);
  }

  if (!InitialDir.empty()) {
    ComPtr<IShellItem> folder;
    if (SUCCEEDED(
            SHCreateItemFromParsingName(InitialDir.c_str(), nullptr, IID_PPV_ARGS(folder.Put())))) {
      ThrowIfFailed(dialog->SetFolder(folder.Get()), ShowFailure);
    }
  }

  const HRESULT shown = dialog->Show(owner_);
  if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return false;
  ThrowIfFailed(shown, ShowFailure);

  ComPtr<IShellItemArray> chosen;
  ThrowIfFailed(dialog->GetResults(chosen.Put()), ResultFailure);
  DWORD count = 0;
  ThrowIfFailed(chosen->GetCount(&count), ResultFailure);
  // Gathered apart, so that a failure midway leaves files_ empty rather than partly filled.
  std::vector<Path> files;
  for (DWORD i = 0; i < count; ++i) {
    ComPtr<IShellItem> item;
    ThrowIfFailed(chosen->GetItemAt(i, item.Put()), ResultFailure);
    CoTaskText path;
    ThrowIfFailed(item->GetDisplayName(SIGDN_FILESYSPATH, path.Put()), ResultFailure);
    files.emplace_back(AsUtf16(path.Get()));
  }
  files_ = std::move(files);
  return true;
}

}  // namespace sumvane::widgets
