/*
 * Sorts each given path into one of three cases, a pattern to match, a folder to walk or a path to
 * keep, and gathers the results in the order the paths were given. One thread does this path by
 * path. With more threads and recursion, a first pass classifies the paths and collects the
 * folders, WalkFolders lists them together, and a second pass puts the trees back at their
 * folders' places.
 */
#include "cli/path_expansion.h"

#include <utility>

#include "cli/folder_walk.h"

namespace sumvane {
namespace {

void Match(Path pattern, FileServices& disk, ExpandedPaths& into) {
  const PathView folder = FolderPartOf(pattern);
  const auto entries = disk.ListMatching(pattern);
  if (!entries) {
    into.unreadableFolders.emplace_back(folder);
    return;
  }
  // The list may already hold files of earlier paths, so only growth counts as a match: 3 files
  // before and 3 after means this pattern found none, even if it matched folders.
  const std::size_t before = into.files.size();
  for (const FolderEntry& entry : *entries) {
    if (entry.kind == FolderEntry::Kind::File) into.files.push_back(Joined(folder, entry.name));
  }
  if (into.files.size() == before) into.unmatched.push_back(std::move(pattern));
}

void Append(WalkedTree tree, ExpandedPaths& into) {
  // An empty list takes over the tree's whole vector, which spares moving its paths one by one.
  if (into.files.empty()) {
    into.files = std::move(tree.files);
  } else {
    into.files.insert(into.files.end(), std::make_move_iterator(tree.files.begin()),
                      std::make_move_iterator(tree.files.end()));
  }
  into.unreadableFolders.insert(into.unreadableFolders.end(),
                                std::make_move_iterator(tree.unreadableFolders.begin()),
                                std::make_move_iterator(tree.unreadableFolders.end()));
}

// One path after the other, each folder walked as it comes.
ExpandedPaths ExpandInTurn(PathList fullPaths, bool recursive, const Exclusions& exclusions,
                           FileServices& disk) {
  ExpandedPaths expanded;
  expanded.files.reserve(fullPaths.size());
  for (Path& path : fullPaths) {
    if (disk.IsPattern(path)) {
      Match(std::move(path), disk, expanded);
    } else if (recursive && disk.IsFolder(path)) {
      WalkFolder(std::move(path), exclusions, disk, expanded.files, expanded.unreadableFolders);
    } else {
      expanded.files.push_back(std::move(path));
    }
  }
  return expanded;
}

}  // namespace

ExpandedPaths ExpandPaths(PathList fullPaths, bool recursive, const Exclusions& exclusions,
                          FileServices& disk, unsigned threads) {
  // Without recursion no folder is walked, so more threads would have nothing to share.
  if (!recursive || threads <= 1) {
    return ExpandInTurn(std::move(fullPaths), recursive, exclusions, disk);
  }
  // Every folder first, all walked at once; then the paths in their order, as ExpandInTurn
  // gives them.
  enum class Step { Keep, Match, Walk };
  std::vector<Step> steps;
  steps.reserve(fullPaths.size());
  std::vector<Path> tops;
  for (Path& path : fullPaths) {
    if (disk.IsPattern(path)) {
      steps.push_back(Step::Match);
    } else if (disk.IsFolder(path)) {
      steps.push_back(Step::Walk);
      // The path is moved out but its slot stays, so steps[i] and fullPaths[i] keep belonging
      // together in the second pass.
      tops.push_back(std::move(path));
    } else {
      steps.push_back(Step::Keep);
    }
  }
  std::vector<WalkedTree> trees = WalkFolders(tops, exclusions, disk, threads);
  ExpandedPaths expanded;
  std::size_t tree = 0;
  for (std::size_t i = 0; i < fullPaths.size(); ++i) {
    switch (steps[i]) {
      case Step::Keep:
        expanded.files.push_back(std::move(fullPaths[i]));
        break;
      case Step::Match:
        Match(std::move(fullPaths[i]), disk, expanded);
        break;
      case Step::Walk:
        // Trees come back in the order of tops, so one running index pairs them: for a file, a
        // folder, a file and a folder, trees[0] is added at i = 1 and trees[1] at i = 3.
        Append(std::move(trees[tree++]), expanded);
        break;
    }
  }
  return expanded;
}

}  // namespace sumvane
