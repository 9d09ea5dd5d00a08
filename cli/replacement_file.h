#pragma once

#include "cli/text_sink.h"
#include "platform/path.h"

namespace sumvane {

// The new content of a file, written to a file beside it that takes its place only once the
// content is complete: a run that fails or is stopped leaves any old file as it was, and no
// reader ever sees half a file. Any bytes may be written, not only text.
class ReplacementFile : public TextSink {
 public:
  // Removes the file beside the final name unless Commit moved it there.
  ~ReplacementFile() override = default;

  bool IsTerminal() const override { return false; }

  // Puts the complete content in place under the final name, replacing any old file there in
  // one step; false when that failed, and the old file stays. Nothing can be written after.
  virtual bool Commit() = 0;

  // The file the content is written to until Commit.
  virtual PathView TemporaryPath() const = 0;
};

}  // namespace sumvane
