#pragma once

#include <cstdint>

#include "cli/text_sink.h"
#include "platform/path.h"

namespace sumvane {

// The file of -o: the text goes to a new file beside the final name, which takes its place
// only once the text is complete. A run that fails or is stopped leaves any old file as it
// was, and no reader ever sees half a file.
class OutputFile final : public TextSink {
 public:
  // Creates the file beside `path` (a full path); check IsOpen.
  explicit OutputFile(PathView path);
  // Removes the file beside the final name unless Commit moved it there.
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool IsOpen() const { return handle_ != NoHandle; }
  bool Write(std::string_view utf8) override;
  bool IsTerminal() const override { return false; }

  // Puts the complete text in place under the final name, replacing any old file there;
  // false when that failed, and the old file stays.
  bool Commit();

  // The file the text is written to until Commit.
  const Path& TemporaryPath() const { return temporary_; }

 private:
  using Handle = std::intptr_t;  // a file descriptor, or a HANDLE on Windows
  static constexpr Handle NoHandle = -1;
  void Close();

  Path path_;
  Path temporary_;
  Handle handle_ = NoHandle;
};

}  // namespace sumvane
