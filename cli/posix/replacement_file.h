#pragma once

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "cli/posix/file_stamp.h"
#include "cli/replacement_file.h"

namespace sumvane {

// The file beside is made by mkstemp, so that two runs never share one; it is synced to the
// disk before rename puts it in place, and the folder after, so that the new name is on the
// disk too.
class PosixReplacementFile final : public ReplacementFile {
 public:
  // A file beside `finalPath`, a name that is no link, with the mode, owner and group of `old`
  // where the process may give them; without `old`, with the permissions any new file gets.
  // With `expected`, Commit replaces only while the name holds that state. Nothing when no file
  // beside could be made.
  static std::unique_ptr<PosixReplacementFile> Create(const std::string& finalPath,
                                                      const struct stat* old,
                                                      std::optional<FileStamp> expected);
  ~PosixReplacementFile() override;
  PosixReplacementFile(const PosixReplacementFile&) = delete;
  PosixReplacementFile& operator=(const PosixReplacementFile&) = delete;

  bool Write(std::string_view bytes) override;
  ReplaceOutcome Commit() override;
  PathView TemporaryPath() const override { return temporaryShown_; }

 private:
  PosixReplacementFile(std::string path, std::string temporary, int fd,
                       std::optional<FileStamp> expected);
  void Close();
  bool MoveInPlace();

  std::string path_;
  std::string temporary_;  // empty once Commit moved it
  Path temporaryShown_;
  int fd_;  // -1 once closed
  std::optional<FileStamp> expected_;
};

}  // namespace sumvane
