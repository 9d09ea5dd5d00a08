/*
 * Writes text straight to standard output or standard error, with no buffer of its own, and asks
 * only once, at construction, whether that is a terminal.
 */
#include "cli/standard_stream.h"

#include <unistd.h>

#include <cerrno>

namespace sumvane {
namespace {

int DescriptorOf(StandardStream::Which which) {
  return which == StandardStream::Which::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

StandardStream::StandardStream(Which which)
    : which_(which), terminal_(::isatty(DescriptorOf(which))) {}

bool StandardStream::Write(std::string_view utf8) {
  while (!utf8.empty()) {
    const ssize_t n = ::write(DescriptorOf(which_), utf8.data(), utf8.size());
    // A signal that came before any byte was written is no failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    utf8.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace sumvane
