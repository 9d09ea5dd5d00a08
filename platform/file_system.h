#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/path.h"
#include "platform/seek_penalty.h"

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

  // What OpenExistingFile found at a path.
  struct ExistingFile {
    bool exists = false;       // IsExistingFile's verdict
    Handle handle = NoHandle;  // open for reading; NoHandle where it exists but would not open
  };

  // The existence test and the open in one: the verdict of IsExistingFile and, for an existing
  // file, the handle of OpenForReading. Here the two calls in that order; a face may answer
  // both with one walk of the path, as long as the verdicts stay the same.
  virtual ExistingFile OpenExistingFile(PathView path) {
    if (!IsExistingFile(path)) return {};
    return {true, OpenForReading(path)};
  }

  // Reads up to buffer.size() bytes from the current position: the count delivered,
  // 0 at the end of the file, or ReadFailed.
  virtual std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) = 0;

  virtual void Close(Handle file) = 0;

  // For reading parts of one file on several threads at once. Each thread reads through a
  // handle of its own, from Reopen or, where handles stay with their thread, from
  // OpenSameFile; every handle may be used by one thread at a time.

  // The file's size as the system knows it now, or nothing when it cannot be told. The file
  // may still grow or shrink while it is read.
  virtual std::optional<std::uint64_t> SizeOf(Handle file) = 0;

  // Makes the next Read start `offset` bytes into the file; false when the system refuses. A
  // position at or past the end is allowed: the next Read there delivers nothing. A thread
  // reading a part of a file moves its own handle once and reads on, rather than naming the
  // offset in every read: under Wine a read at an offset costs several times a plain one.
  virtual bool MoveTo(Handle file, std::uint64_t offset) = 0;

  // A new handle on the same open file, even when its path now names another file or none;
  // NoHandle on failure.
  virtual Handle Reopen(Handle file) = 0;

  // Whether the disk that holds the existing file `path` seeks (see SeekPenalty); here, that
  // it cannot be told.
  virtual SeekPenalty SeekPenaltyOf(PathView /*path*/) { return SeekPenalty::Unknown; }

  // Who a file is on its system: the same through every handle on it and every path to it.
  struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  };

  // Where a reader's handles are its own (see StartReaderThread), no other thread may use,
  // reopen or close them: another reader opens the file anew by its path with OpenSameFile, and
  // the identity given here, taken where the file was first opened, tells whether the path
  // still names it. Nothing where handles may cross threads: Reopen serves there.
  virtual std::optional<FileIdentity> IdentityForOpeningAgain(Handle) { return std::nullopt; }

  // Opens `path` for reading when it names the file of `identity`; NoHandle when it names
  // another file, or none, or will not open.
  virtual Handle OpenSameFile(PathView, const FileIdentity&) { return NoHandle; }

  // Called first on every thread a run starts for reading alone, never on the calling thread,
  // before the thread opens anything: a face may give it what makes readers not meet in the
  // system (POSIX: a table of open files of its own), or nothing.
  virtual void StartReaderThread() {}

  // What one reader keeps from one open to the next, its list being in order (on POSIX the
  // folder of its last file): made for each reader, used on its thread alone.
  class Opener {
   public:
    explicit Opener(FileSystem& fs) : fs_(fs) {}
    virtual ~Opener() = default;
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;
    // What OpenExistingFile finds, with the same verdicts.
    virtual ExistingFile OpenExisting(PathView path) { return fs_.OpenExistingFile(path); }

   protected:
    FileSystem& fs_;
  };
  virtual std::unique_ptr<Opener> NewOpener() { return std::make_unique<Opener>(*this); }
};

// Owns one open file of a FileSystem and closes it however the reading ends.
class OpenFile {
 public:
  OpenFile(FileSystem& fs, PathView path) : fs_(fs), handle_(fs.OpenForReading(path)) {}
  // Takes over `handle`, open in `fs` or NoHandle.
  OpenFile(FileSystem& fs, FileSystem::Handle handle) : fs_(fs), handle_(handle) {}
  ~OpenFile() {
    if (IsOpen()) fs_.Close(handle_);
  }
  OpenFile(OpenFile&& other) noexcept : fs_(other.fs_), handle_(other.handle_) {
    other.handle_ = FileSystem::NoHandle;
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool IsOpen() const { return handle_ != FileSystem::NoHandle; }
  std::ptrdiff_t Read(std::span<std::uint8_t> buffer) { return fs_.Read(handle_, buffer); }
  std::optional<std::uint64_t> Size() { return fs_.SizeOf(handle_); }
  bool MoveTo(std::uint64_t offset) { return fs_.MoveTo(handle_, offset); }
  // The same file once more, for another thread; check IsOpen.
  OpenFile Reopen() { return OpenFile(fs_, fs_.Reopen(handle_)); }
  std::optional<FileSystem::FileIdentity> IdentityForOpeningAgain() {
    return fs_.IdentityForOpeningAgain(handle_);
  }
  FileSystem& System() const { return fs_; }

 private:
  FileSystem& fs_;
  FileSystem::Handle handle_;
};

}  // namespace sumvane
