#include "cli/path_list_file.h"

#include <windows.h>

#include "cli/command_line.h"
#include "platform/utf.h"
#include "platform/win32/file_existence.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"

namespace sumvane {
namespace {

class OpenHandle {
 public:
  OpenHandle(HANDLE handle, bool owned) : handle_(handle), owned_(owned) {}
  ~OpenHandle() {
    if (owned_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
  bool owned_;  // standard input stays open: it is the process's, not this reader's
};

HANDLE OpenList(PathView name) {
  const SystemFolderRedirectionPause pause(true);  // names from the command line or a list
  return OpenSharedForReading(Win32PathArgument(name).c_str());
}

}  // namespace

std::optional<Path> PathOfLine(std::string_view line) {
  if (!IsValidUtf8(line)) return std::nullopt;
  return Utf8ToUtf16(line);
}

std::optional<std::string> ReadPathListFile(PathView name) {
  const bool standardInput = name == StandardInputName;
  const OpenHandle file(standardInput ? GetStdHandle(STD_INPUT_HANDLE) : OpenList(name),
                        !standardInput);
  if (file.get() == INVALID_HANDLE_VALUE || file.get() == nullptr) return std::nullopt;
  std::string text;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
      // A pipe whose writer has closed its end ends the text; any other failure cuts it.
      if (GetLastError() == ERROR_BROKEN_PIPE) break;
      return std::nullopt;
    }
    if (read == 0) break;
    text.append(buffer, read);
  }
  return text;
}

}  // namespace sumvane
