#include "cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/utf.h"

namespace sumvane {

OutputFile::OutputFile(PathView path) : path_(path) {
  std::string name = Utf16ToUtf8(path) + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return;
  handle_ = fd;
  temporary_ = Utf8ToUtf16(name);
  // mkstemp makes the file for its owner alone; the output is an ordinary file, with the
  // permissions any new file gets here.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

OutputFile::~OutputFile() {
  if (!temporary_.empty()) {
    Close();
    ::unlink(Utf16ToUtf8(temporary_).c_str());
  }
}

void OutputFile::Close() {
  if (IsOpen()) ::close(static_cast<int>(handle_));
  handle_ = NoHandle;
}

bool OutputFile::Write(std::string_view utf8) {
  while (IsOpen() && !utf8.empty()) {
    const ssize_t n = ::write(static_cast<int>(handle_), utf8.data(), utf8.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    utf8.remove_prefix(static_cast<std::size_t>(n));
  }
  return IsOpen();
}

bool OutputFile::Commit() {
  // On the disk before its name: a crash after the rename must not leave an empty file there.
  const bool synced = IsOpen() && ::fsync(static_cast<int>(handle_)) == 0;
  const bool closed = IsOpen() && ::close(static_cast<int>(handle_)) == 0;
  handle_ = NoHandle;
  if (!synced || !closed ||
      ::rename(Utf16ToUtf8(temporary_).c_str(), Utf16ToUtf8(path_).c_str()) != 0) {
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace sumvane
