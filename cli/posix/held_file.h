#pragma once

#include <chrono>
#include <string>

#include "cli/file_services.h"
#include "cli/posix/descriptor.h"
#include "cli/posix/file_stamp.h"

namespace sumvane {

// The hold is flock's exclusive lock on the file itself, taken again when the name has come to
// hold another file (the first update's) while this one waited. A file not there yet has
// nothing to lock: of two first updates, the second finds the name taken and is refused.
class PosixHeldFile final : public HeldFile {
 public:
  // Holds and reads what `path` finally names, waiting up to `wait` for another hold to go.
  static HeldBytes Hold(const std::string& path, std::chrono::milliseconds wait);

  Replacement Replace() override;

 private:
  friend class PosixHoldCalls;  // makes the hold once a try has it
  PosixHeldFile(std::string path, Descriptor file, FileStamp read, const struct stat& info);

  std::string path_;  // the final name
  Descriptor file_;   // holds the lock; -1 for a file not there yet
  FileStamp read_;
  struct stat info_;  // of the file read
};

}  // namespace sumvane
