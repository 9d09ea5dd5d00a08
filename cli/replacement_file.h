#pragma once

#include <memory>
#include <string>

#include "cli/replace_outcome.h"
#include "cli/text_sink.h"
#include "platform/path.h"

namespace sumvane {

// The new content of a file, written to a file beside it that takes its place only once the
// content is complete: a run that fails or is stopped leaves any old file as it was, and no
// reader ever sees half a file. Any bytes may be written, not only text. "Beside" is beside the
// file that the name finally leads to through its symbolic links: that file gets the content,
// and the links stay links.
class ReplacementFile : public TextSink {
 public:
  // Removes the file beside the final name unless Commit moved it there.
  ~ReplacementFile() override = default;

  bool IsTerminal() const override { return false; }

  // Puts the complete content on the disk and then in place under the final name, replacing any
  // old file there in one step and keeping what the user set on it (its permissions, owner and
  // attributes); Done, or why not, and the old file stays. Nothing can be written after.
  virtual ReplaceOutcome Commit() = 0;

  // The file the content is written to until Commit.
  virtual PathView TemporaryPath() const = 0;
};

// A replacement just begun, or why none could be.
struct Replacement {
  std::unique_ptr<ReplacementFile> file;  // nothing unless `outcome` is Done
  ReplaceOutcome outcome = ReplaceOutcome::Failed;
  std::string reason;  // when Failed: the system's own words for why, in UTF-8, or nothing
};

}  // namespace sumvane
