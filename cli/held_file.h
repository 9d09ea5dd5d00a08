#pragma once

#include "cli/replacement_file.h"

namespace sumvane {

// The data file of --update, held from its read to its replacement: a second update of the
// same file waits until this hold is gone, and then reads what this one wrote. A program that
// takes no hold, as an editor saving the file, is not kept out; Commit then finds the file
// changed and leaves it as the other program wrote it.
class HeldFile {
 public:
  virtual ~HeldFile() = default;  // releases the hold

  // A new content for the held file, which Commit puts in place only while the file is as it
  // was read (or, for one that did not exist, while it still does not), else answering Changed.
  virtual Replacement Replace() = 0;
};

}  // namespace sumvane
