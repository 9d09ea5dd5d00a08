#pragma once

#include <memory>

#include "cli/replacement_file.h"

namespace sumvane {

// The file beside is made by mkstemp, so that two runs never share one; it is synced to the
// disk before rename puts it in place.
class PosixReplacementFile final : public ReplacementFile {
 public:
  // Nothing when no file beside `path` could be made.
  static std::unique_ptr<PosixReplacementFile> Create(PathView path);
  ~PosixReplacementFile() override;
  PosixReplacementFile(const PosixReplacementFile&) = delete;
  PosixReplacementFile& operator=(const PosixReplacementFile&) = delete;

  bool Write(std::string_view bytes) override;
  bool Commit() override;
  PathView TemporaryPath() const override { return temporary_; }

 private:
  PosixReplacementFile(PathView path, Path temporary, int fd);
  void Close();

  Path path_;
  Path temporary_;  // empty once Commit moved it
  int fd_;          // -1 once closed
};

}  // namespace sumvane
