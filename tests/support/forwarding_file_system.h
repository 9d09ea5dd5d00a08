/*
 * Passes file-system calls straight to a wrapped FileSystem, so handles and results are the
 * wrapped object's own and no other state is kept here. Subclasses such as HoldingFileSystem and
 * SlowFileSystem override a few calls, add their waiting or counting, and then reach the wrapped
 * object through inner_.
 */
#pragma once

#include "platform/file_system.h"

namespace sumvane::testing {

// A FileSystem that hands every call to another one: a test overrides only the calls it
// watches or changes.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  bool IsExistingFile(PathView path) const override { return inner_.IsExistingFile(path); }
  Handle OpenForReading(PathView path) override { return inner_.OpenForReading(path); }
  std::ptrdiff_t Read(Handle file, std::span<std::uint8_t> buffer) override {
    return inner_.Read(file, buffer);
  }
  void Close(Handle file) override { inner_.Close(file); }
  std::optional<std::uint64_t> SizeOf(Handle file) override { return inner_.SizeOf(file); }
  bool MoveTo(Handle file, std::uint64_t offset) override { return inner_.MoveTo(file, offset); }
  Handle Reopen(Handle file) override { return inner_.Reopen(file); }
  SeekPenalty SeekPenaltyOf(PathView path) override { return inner_.SeekPenaltyOf(path); }
  std::optional<FileIdentity> IdentityForOpeningAgain(Handle file) override {
    return inner_.IdentityForOpeningAgain(file);
  }
  Handle OpenSameFile(PathView path, const FileIdentity& identity) override {
    return inner_.OpenSameFile(path, identity);
  }
  void StartReaderThread() override { inner_.StartReaderThread(); }

 protected:
  // Held by reference and not owned: the wrapped object must outlive this one, because each
  // forwarded call goes through it.
  FileSystem& inner_;
};

}  // namespace sumvane::testing
