#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/file_services.h"

namespace sumvane::testing {

// Folders and files held in memory, with the faults the real disk shows only by chance: a
// folder that cannot be read, a file that cannot be read, a replacement that cannot be made
// or cannot take its old file's place.
class FakeFileServices final : public FileServices {
 public:
  // Each folder's entries by its full path; a folder not listed here does not exist.
  std::map<Path, std::vector<FolderEntry>> folders;
  std::set<Path> unreadableFolders;  // exist, but cannot be listed
  // Whole files by full path, for ReadWholeFile and what Commit puts in place.
  std::map<Path, std::string> files;
  std::set<Path> unreadableFiles;            // exist, but cannot be read
  std::optional<std::string> standardInput;  // nothing: reading it fails
  // As on Windows, where the program matches patterns itself: "*" and "?" in the last step.
  bool matchesPatterns = false;
  bool replacementsOpen = true;
  bool replacementsCommit = true;
  // Files that Replace and HoldForUpdate refuse, and why: a loop of links, read-only, held.
  std::map<Path, ReplaceOutcome> refused;
  int openReplacements = 0;  // made and not yet destroyed

  std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) override {
    if (unreadableFolders.contains(Path(folder))) return std::nullopt;
    const auto found = folders.find(Path(folder));
    if (found == folders.end()) return std::nullopt;
    return found->second;
  }

  bool IsFolder(PathView path) override {
    return folders.contains(Path(path)) || unreadableFolders.contains(Path(path));
  }

  bool Exists(PathView path) override {
    return IsFolder(path) || files.contains(Path(path)) || unreadableFiles.contains(Path(path));
  }

  bool IsPattern(PathView path) const override {
    return matchesPatterns && FileNameOf(path).find_first_of(u"*?") != PathView::npos;
  }

  std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern) override {
    const PathView name = FileNameOf(pattern);
    const Path folder(pattern.substr(0, pattern.size() - name.size() - 1));
    if (unreadableFolders.contains(folder)) return std::nullopt;
    std::vector<FolderEntry> matching;
    const auto found = folders.find(folder);
    if (found == folders.end()) return matching;
    for (const FolderEntry& entry : found->second) {
      if (Matches(name, entry.name)) matching.push_back(entry);
    }
    return matching;
  }

  FileBytes ReadWholeFile(PathView path) override {
    if (unreadableFiles.contains(Path(path))) return {FileBytes::Outcome::Failed, {}};
    const auto found = files.find(Path(path));
    if (found == files.end()) return {FileBytes::Outcome::Missing, {}};
    return {FileBytes::Outcome::Read, found->second};
  }

  FileBytes ReadStandardInput() override {
    if (!standardInput) return {FileBytes::Outcome::Failed, {}};
    return {FileBytes::Outcome::Read, *standardInput};
  }

  Replacement Replace(PathView path) override {
    if (const auto found = refused.find(Path(path)); found != refused.end()) {
      return {nullptr, found->second, {}};
    }
    if (!replacementsOpen) return {};
    return {std::make_unique<InMemory>(*this, path), ReplaceOutcome::Done, {}};
  }

  HeldBytes HoldForUpdate(PathView path) override {
    HeldBytes held;
    if (const auto found = refused.find(Path(path)); found != refused.end()) {
      held.refusal = found->second;
      return held;
    }
    held.read = ReadWholeFile(path);
    if (held.read.outcome == FileBytes::Outcome::Failed) return held;
    held.hold = std::make_unique<Held>(*this, path);
    return held;
  }

 private:
  class Held final : public HeldFile {
   public:
    Held(FakeFileServices& owner, PathView path) : owner_(owner), path_(path) {}
    Replacement Replace() override { return owner_.Replace(path_); }

   private:
    FakeFileServices& owner_;
    Path path_;
  };

  // The text goes to memory, and into `files` on Commit.
  class InMemory final : public ReplacementFile {
   public:
    InMemory(FakeFileServices& owner, PathView path)
        : owner_(owner), path_(path), temporary_(Path(path) + u".new") {
      ++owner_.openReplacements;
    }
    ~InMemory() override { --owner_.openReplacements; }
    bool Write(std::string_view bytes) override {
      if (committed_) return false;
      content_.append(bytes);
      return true;
    }
    ReplaceOutcome Commit() override {
      if (committed_ || !owner_.replacementsCommit) return ReplaceOutcome::Failed;
      committed_ = true;
      owner_.files[path_] = std::move(content_);
      return ReplaceOutcome::Done;
    }
    PathView TemporaryPath() const override { return temporary_; }

   private:
    FakeFileServices& owner_;
    Path path_;
    Path temporary_;
    std::string content_;
    bool committed_ = false;
  };

  // "*" for any run of characters, "?" for any one.
  static bool Matches(PathView pattern, PathView name) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == u'*') {
      for (std::size_t skip = 0; skip <= name.size(); ++skip) {
        if (Matches(pattern.substr(1), name.substr(skip))) return true;
      }
      return false;
    }
    return !name.empty() && (pattern.front() == u'?' || pattern.front() == name.front()) &&
           Matches(pattern.substr(1), name.substr(1));
  }
};

}  // namespace sumvane::testing
