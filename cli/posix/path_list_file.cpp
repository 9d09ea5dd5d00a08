#include "cli/path_list_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/command_line.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

// Everything up to the end; nothing when a read fails (a folder fails at the first).
std::optional<std::string> ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return text;
    if (n < 0 && errno != EINTR) return std::nullopt;
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<Path> PathOfLine(std::string_view line) {
  return Utf8ToUtf16(line);
}

std::optional<std::string> ReadPathListFile(PathView name) {
  if (name == StandardInputName) return ReadAll(STDIN_FILENO);
  const int fd = ::open(Utf16ToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto text = ReadAll(fd);
  ::close(fd);
  return text;
}

}  // namespace sumvane
