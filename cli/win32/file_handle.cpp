/*
 * Reads a handle to its end in pieces of up to 64 KiB.
 */
#include "cli/win32/file_handle.h"

namespace sumvane {

FileBytes ReadAll(HANDLE file) {
  FileBytes whole;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) break;
      // What was gathered is dropped, so a part never passes for the whole.
      return {};
    }
    if (read == 0) break;
    whole.bytes.append(buffer, read);
  }
  whole.outcome = FileBytes::Outcome::Read;
  return whole;
}

}  // namespace sumvane
