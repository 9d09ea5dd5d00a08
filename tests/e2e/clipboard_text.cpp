// Moves text between a file and the clipboard's CF_UNICODETEXT, byte for byte (UTF-16LE; the
// file holds no terminating null):
//   clipboard_text get FILE   writes the clipboard's text to FILE
//   clipboard_text put FILE   replaces the clipboard's content with the text in FILE
// The end-to-end tests go through this helper because Wine's bridge to the X11 selection turns
// CR LF into LF, and because a known text put there beforehand shows when a copy has happened.
// Exit status: 0 done, 1 bad arguments or file error, 2 clipboard busy, 3 no Unicode text.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// A message-only window to own the clipboard: with no owner, SetClipboardData may fail.
class OwnerWindow {
 public:
  OwnerWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr)) {}
  ~OwnerWindow() {
    if (window_) DestroyWindow(window_);
  }
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;
  HWND Get() const { return window_; }

 private:
  HWND window_;
};

class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) {
    // The program under test may hold the clipboard for a moment; retry briefly.
    for (int attempt = 0; attempt < 100 && !open_; ++attempt) {
      open_ = OpenClipboard(owner) != 0;
      if (!open_) Sleep(20);
    }
  }
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(memory_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  void* Data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

// Owns a movable global block until the clipboard takes it over.
class GlobalMemory {
 public:
  explicit GlobalMemory(SIZE_T bytes) : memory_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
  ~GlobalMemory() {
    if (memory_) GlobalFree(memory_);
  }
  GlobalMemory(const GlobalMemory&) = delete;
  GlobalMemory& operator=(const GlobalMemory&) = delete;
  HGLOBAL Get() const { return memory_; }
  void Release() { memory_ = nullptr; }

 private:
  HGLOBAL memory_;
};

class FileHandle {
 public:
  FileHandle(const wchar_t* path, DWORD access, DWORD disposition)
      : handle_(CreateFileW(path, access, FILE_SHARE_READ, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

int Get(const wchar_t* path) {
  OpenClipboardScope clipboard(nullptr);
  if (!clipboard.IsOpen()) return 2;
  HGLOBAL memory = GetClipboardData(CF_UNICODETEXT);
  if (!memory) return 3;
  GlobalLockScope lock(memory);
  if (!lock.Data()) return 3;
  // The block may be larger than the text; the text ends at its first null.
  const auto* text = static_cast<const wchar_t*>(lock.Data());
  const size_t bytes = wcsnlen(text, GlobalSize(memory) / sizeof(wchar_t)) * sizeof(wchar_t);
  FileHandle out(path, GENERIC_WRITE, CREATE_ALWAYS);
  DWORD written = 0;
  if (!out.IsOpen()) return 1;
  if (bytes == 0) return 0;
  return WriteFile(out.Get(), text, static_cast<DWORD>(bytes), &written, nullptr) &&
                 written == bytes
             ? 0
             : 1;
}

int Put(const wchar_t* path) {
  FileHandle in(path, GENERIC_READ, OPEN_EXISTING);
  if (!in.IsOpen()) return 1;
  std::wstring text;
  wchar_t chunk[4096];
  DWORD read = 0;
  while (ReadFile(in.Get(), chunk, sizeof(chunk), &read, nullptr) && read > 0)
    text.append(chunk, read / sizeof(wchar_t));

  GlobalMemory memory((text.size() + 1) * sizeof(wchar_t));
  if (!memory.Get()) return 1;
  {
    GlobalLockScope lock(memory.Get());
    if (!lock.Data()) return 1;
    std::memcpy(lock.Data(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }
  OwnerWindow owner;
  OpenClipboardScope clipboard(owner.Get());
  if (!clipboard.IsOpen()) return 2;
  EmptyClipboard();
  if (!SetClipboardData(CF_UNICODETEXT, memory.Get())) return 2;
  memory.Release();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int status = 1;
  if (argc == 3 && std::wcscmp(argv[1], L"get") == 0) status = Get(argv[2]);
  if (argc == 3 && std::wcscmp(argv[1], L"put") == 0) status = Put(argv[2]);
  // cmake/wine-run takes a status 1 without a word for a start that Wine failed.
  if (status == 1) std::fputws(L"clipboard_text: bad arguments, or a file error\n", stderr);
  return status;
}
