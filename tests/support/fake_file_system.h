#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace sumvane::testing {

// Files held in memory, with the faults that real files cannot show on demand. Safe to use
// from several threads at once, as a parallel report run does.
class FakeFileSystem final : public FileSystem {
 public:
  struct File {
    std::string content;
    bool opens = true;
    bool reopens = true;
    // After this many successful reads through one handle every further read on it fails.
    std::optional<int> readsBeforeFailure;
    // A read that would deliver the byte at this offset fails, as a bad sector makes it.
    std::optional<std::size_t> failingOffset;
    // Content appended after the file's first read, as by a writer working alongside.
    std::string growth;
    // Content cut to this size after the file's first read, as by a writer truncating it.
    std::optional<std::size_t> shrinkTo;
    // What SizeOf tells in place of the content's size, as when the file changed since.
    std::optional<std::uint64_t> reportedSize;
    bool changed = false;  // growth and shrinkTo applied
  };

  File& Add(const Path& path, std::string content) {
    std::lock_guard lock(mutex_);
    File& file = files_[path] = File{};
    file.content = std::move(content);
    return file;
  }
  // Only for a file that is not open.
  void Remove(const Path& path) {
    std::lock_guard lock(mutex_);
    files_.erase(path);
  }

  bool IsExistingFile(PathView path) const override {
    bool exists;
    {
      std::lock_guard lock(mutex_);
      exists = files_.contains(Path(path));
    }
    // What another process does between the test and the open, such as deleting the file.
    if (afterExistenceTest) afterExistenceTest(path);
    return exists;
  }

  Handle OpenForReading(PathView path) override {
    std::lock_guard lock(mutex_);
    const auto found = files_.find(Path(path));
    if (found == files_.end() || !found->second.opens) return NoHandle;
    ++openCount;
    return NewHandle(found->second);
  }

  std::ptrdiff_t Read(Handle handle, std::span<std::uint8_t> buffer) override {
    std::lock_guard lock(mutex_);
    Reader& reader = open_.at(handle);
    readSizes.push_back(buffer.size());
    const std::ptrdiff_t n = Deliver(reader, reader.position, buffer);
    if (n > 0) reader.position += static_cast<std::size_t>(n);
    return n;
  }

  void Close(Handle handle) override {
    std::lock_guard lock(mutex_);
    open_.erase(handle);
  }

  std::optional<std::uint64_t> SizeOf(Handle handle) override {
    std::lock_guard lock(mutex_);
    const File& file = *open_.at(handle).file;
    return file.reportedSize ? *file.reportedSize : file.content.size();
  }

  bool MoveTo(Handle handle, std::uint64_t offset) override {
    std::lock_guard lock(mutex_);
    open_.at(handle).position = static_cast<std::size_t>(offset);
    return true;
  }

  Handle Reopen(Handle handle) override {
    std::lock_guard lock(mutex_);
    File& file = *open_.at(handle).file;
    if (!file.reopens) return NoHandle;
    ++reopenCount;
    return NewHandle(file);
  }

  std::size_t OpenHandles() const {
    std::lock_guard lock(mutex_);
    return open_.size();
  }
  std::function<void(PathView)> afterExistenceTest;
  int openCount = 0;
  int reopenCount = 0;
  int readCalls = 0;
  std::vector<std::size_t> readSizes;  // what every Read asked for, in order

 private:
  struct Reader {
    File* file;
    std::size_t position;
    int reads;
  };

  Handle NewHandle(File& file) {
    open_[nextHandle_] = {&file, 0, 0};
    return nextHandle_++;
  }

  std::ptrdiff_t Deliver(Reader& reader, std::size_t offset, std::span<std::uint8_t> buffer) {
    File& file = *reader.file;
    ++readCalls;
    if (file.readsBeforeFailure && reader.reads >= *file.readsBeforeFailure) return ReadFailed;
    const std::size_t left = offset < file.content.size() ? file.content.size() - offset : 0;
    const std::size_t n = std::min(buffer.size(), left);
    if (file.failingOffset && *file.failingOffset >= offset && *file.failingOffset < offset + n) {
      return ReadFailed;
    }
    ++reader.reads;
    if (n > 0) std::memcpy(buffer.data(), file.content.data() + offset, n);
    if (!file.changed) {
      file.changed = true;
      file.content += std::exchange(file.growth, {});
      if (file.shrinkTo) file.content.resize(std::min(file.content.size(), *file.shrinkTo));
    }
    return static_cast<std::ptrdiff_t>(n);
  }

  mutable std::mutex mutex_;
  std::map<Path, File> files_;
  std::map<Handle, Reader> open_;
  Handle nextHandle_ = 100;
};

}  // namespace sumvane::testing
