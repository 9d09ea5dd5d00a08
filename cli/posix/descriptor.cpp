/*
 * Appends chunks until read returns 0, and only then marks the result Read.
 */
#include "cli/posix/descriptor.h"

#include <cerrno>

namespace sumvane {

FileBytes ReadAll(int fd) {
  FileBytes whole;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    // EINTR leads to another read; other errors drop the bytes gathered.
    if (n < 0 && errno != EINTR) return {};
    if (n > 0) whole.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  whole.outcome = FileBytes::Outcome::Read;
  return whole;
}

}  // namespace sumvane
