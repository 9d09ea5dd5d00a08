#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace sumvane::testing {

// Files held in memory, with the faults that real files cannot show on demand.
class FakeFileSystem final : public FileSystem {
 public:
  struct File {
    std::string content;
    bool opens = true;
    // After this many successful reads every further read fails.
    std::optional<int> readsBeforeFailure;
    // Content appended after the first read, as by a writer working alongside.
    std::string growth;
    // Content cut to this size after the first read, as by a writer truncating the file.
    std::optional<std::size_t> shrinkTo;
  };

  File& Add(const Path& path, std::string content) {
    File& file = files_[path] = File{};
    file.content = std::move(content);
    return file;
  }
  void Remove(const Path& path) { files_.erase(path); }

  bool IsExistingFile(PathView path) const override {
    const bool exists = files_.contains(Path(path));
    // What another process does between the test and the open, such as deleting the file.
    if (afterExistenceTest) afterExistenceTest(path);
    return exists;
  }

  Handle OpenForReading(PathView path) override {
    const auto found = files_.find(Path(path));
    if (found == files_.end() || !found->second.opens) return NoHandle;
    ++openCount;
    open_[nextHandle_] = {&found->second, 0, 0};
    return nextHandle_++;
  }

  std::ptrdiff_t Read(Handle handle, std::span<std::uint8_t> buffer) override {
    Reader& reader = open_.at(handle);
    File& file = *reader.file;
    ++readCalls;
    readSizes.push_back(buffer.size());
    if (file.readsBeforeFailure && reader.reads >= *file.readsBeforeFailure) return ReadFailed;
    ++reader.reads;
    const std::size_t left =
        reader.position < file.content.size() ? file.content.size() - reader.position : 0;
    const std::size_t n = std::min(buffer.size(), left);
    if (n > 0) std::memcpy(buffer.data(), file.content.data() + reader.position, n);
    reader.position += n;
    if (reader.reads == 1) {
      file.content += std::exchange(file.growth, {});
      if (file.shrinkTo) file.content.resize(std::min(file.content.size(), *file.shrinkTo));
    }
    return static_cast<std::ptrdiff_t>(n);
  }

  void Close(Handle handle) override { open_.erase(handle); }

  std::size_t OpenHandles() const { return open_.size(); }
  std::function<void(PathView)> afterExistenceTest;
  int openCount = 0;
  int readCalls = 0;
  std::vector<std::size_t> readSizes;  // what every read asked for, in order

 private:
  struct Reader {
    File* file;
    std::size_t position;
    int reads;
  };
  std::map<Path, File> files_;
  std::map<Handle, Reader> open_;
  Handle nextHandle_ = 100;
};

}  // namespace sumvane::testing
