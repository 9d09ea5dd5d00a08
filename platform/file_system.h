#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/path.h"

namespace sumvane {

// The file services the checksum core uses. The native face calls the operating system;
// tests put a fake in its place to inject faults that real files cannot show on demand.
class FileSystem {
 public:
  using Handle = std::intptr_t;
  static constexpr Handle NoHandle = -1;
  // What Read returns when the read failed; the caller must stop reading that file.
  static constexpr std::ptrdiff_t ReadFailed = -1;

  virtual ~FileSystem() = default;

  // True when `path` names an existing file (links followed) that the tool may read.
  virtual bool IsExistingFile(PathView path) const = 0;

  // Opens `path` for reading while letting others read and write it. NoHandle on failure.
  virtual Handle OpenForReading(PathView path) = 0;

  // Reads up to buffer.size() bytes from the current position: the count delivered,
  // 0 at the end of the file, or ReadFailed.
  virtual std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) = 0;

  virtual void Close(Handle file) = 0;
};

// Owns one open file of a FileSystem and closes it however the reading ends.
class OpenFile {
 public:
  OpenFile(FileSystem& fs, PathView path) : fs_(fs), handle_(fs.OpenForReading(path)) {}
  ~OpenFile() {
    if (IsOpen()) fs_.Close(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool IsOpen() const { return handle_ != FileSystem::NoHandle; }
  std::ptrdiff_t Read(std::span<std::uint8_t> buffer) { return fs_.Read(handle_, buffer); }

 private:
  FileSystem& fs_;
  FileSystem::Handle handle_;
};

}  // namespace sumvane
