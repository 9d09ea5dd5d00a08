// Lists a top-level window and every control inside it, as another program sees them from
// outside: window_controls TITLE prints, as UTF-8, one tab-separated line per window:
//   depth  class  control-id  visible  left  top  width  height  text
// with the rectangle in screen coordinates. The first line is the top-level window's client
// area, which the end-to-end tests check against the designed size; the later lines let them
// find a dialog's controls without knowing its layout.
// Exit status: 0 listed, 1 bad arguments, 2 no visible top-level window has that title.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT reaches controls of another process too, unlike GetWindowTextW.
  wchar_t buffer[512] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK, 2000,
                      nullptr);
  std::wstring text = buffer;
  for (wchar_t& c : text)
    if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return buffer;
}

int DepthOf(HWND window, HWND top) {
  int depth = 0;
  for (HWND parent = GetParent(window); parent && parent != top; parent = GetParent(parent))
    ++depth;
  return depth + 1;
}

void Print(int depth, HWND window, const RECT& rect, const std::wstring& text) {
  std::wstring line = std::to_wstring(depth) + L"\t" + ClassOf(window) + L"\t" +
                      std::to_wstring(GetDlgCtrlID(window)) + L"\t" +
                      (IsWindowVisible(window) ? L"1" : L"0") + L"\t" + std::to_wstring(rect.left) +
                      L"\t" + std::to_wstring(rect.top) + L"\t" +
                      std::to_wstring(rect.right - rect.left) + L"\t" +
                      std::to_wstring(rect.bottom - rect.top) + L"\t" + text + L"\n";
  const std::string bytes = Utf8(line);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
            &written, nullptr);
}

struct Search {
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<Search*>(search_address);
  if (IsWindowVisible(window) && TextOf(window) == search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM top) {
  RECT rect{};
  GetWindowRect(child, &rect);
  Print(DepthOf(child, reinterpret_cast<HWND>(top)), child, rect, TextOf(child));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    // cmake/wine-run takes a status 1 without a word for a start that Wine failed.
    std::fputws(L"usage: window_controls TITLE\n", stderr);
    return 1;
  }
  Search search{argv[1], nullptr};
  EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 2;
  RECT client{};
  GetClientRect(search.found, &client);
  MapWindowPoints(search.found, nullptr, reinterpret_cast<POINT*>(&client), 2);
  Print(0, search.found, client, TextOf(search.found));
  EnumChildWindows(search.found, PrintChild, reinterpret_cast<LPARAM>(search.found));
  return 0;
}
