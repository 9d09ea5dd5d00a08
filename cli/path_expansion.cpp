#include "cli/path_expansion.h"

#include <utility>

namespace sumvane {
namespace {

Path Joined(PathView folder, PathView name) {
  Path path(folder);
  if (!path.empty() && FileNameSeparators.find(path.back()) == PathView::npos) {
    path += FileNameSeparators.front();
  }
  return path.append(name);
}

// Every file under `top`, folder after folder; a stack of folders to go, not recursion, so that
// no depth of tree can exhaust the stack.
void Walk(Path top, const Exclusions& exclusions, FileServices& disk, ExpandedPaths& into) {
  std::vector<Path> folders{std::move(top)};
  while (!folders.empty()) {
    const Path folder = std::move(folders.back());
    folders.pop_back();
    const auto entries = disk.ListFolder(folder);
    if (!entries) {
      into.unreadableFolders.push_back(folder);
      continue;
    }
    for (const FolderEntry& entry : *entries) {
      switch (entry.kind) {
        case FolderEntry::Kind::File:
          into.files.push_back(Joined(folder, entry.name));
          break;
        case FolderEntry::Kind::Folder:
          if (!exclusions.LeavesOutFolder(entry.name)) {
            folders.push_back(Joined(folder, entry.name));
          }
          break;
        case FolderEntry::Kind::LinkToFolder:
          break;
      }
    }
  }
}

void Match(Path pattern, FileServices& disk, ExpandedPaths& into) {
  const PathView folder = FolderPartOf(pattern);
  const auto entries = disk.ListMatching(pattern);
  if (!entries) {
    into.unreadableFolders.emplace_back(folder);
    return;
  }
  const std::size_t before = into.files.size();
  for (const FolderEntry& entry : *entries) {
    if (entry.kind == FolderEntry::Kind::File) into.files.push_back(Joined(folder, entry.name));
  }
  if (into.files.size() == before) into.unmatched.push_back(std::move(pattern));
}

}  // namespace

ExpandedPaths ExpandPaths(PathList fullPaths, bool recursive, const Exclusions& exclusions,
                          FileServices& disk) {
  ExpandedPaths expanded;
  expanded.files.reserve(fullPaths.size());
  for (Path& path : fullPaths) {
    if (disk.IsPattern(path)) {
      Match(std::move(path), disk, expanded);
    } else if (recursive && disk.IsFolder(path)) {
      Walk(std::move(path), exclusions, disk, expanded);
    } else {
      expanded.files.push_back(std::move(path));
    }
  }
  return expanded;
}

}  // namespace sumvane
