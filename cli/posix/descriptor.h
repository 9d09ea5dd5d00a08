#pragma once

#include <unistd.h>

#include <utility>

#include "cli/file_services.h"

namespace sumvane {

// An open file descriptor, closed by its one owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Everything from `fd` up to its end; Failed when a read fails (a folder fails at the first).
FileBytes ReadAll(int fd);

}  // namespace sumvane
