#include "cli/folder_walk.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace sumvane {

Path Joined(PathView folder, PathView name) {
  Path path(folder);
  if (!path.empty() && FileNameSeparators.find(path.back()) == PathView::npos) {
    path += FileNameSeparators.front();
  }
  return path.append(name);
}

namespace {

// One folder of a walk on several threads: what its listing gave, kept by folder so that the
// tree can be read back in the one-thread walk's order, whoever listed each folder.
struct ListedFolder {
  Path path;
  bool unreadable = false;
  PathList files;
  std::vector<ListedFolder> folders;  // in their listing's order; never grown once handed out
};

void List(ListedFolder& folder, const Exclusions& exclusions, FileServices& disk) {
  const auto entries = disk.ListFolder(folder.path);
  if (!entries) {
    folder.unreadable = true;
    return;
  }
  folder.files.reserve(entries->size());
  for (const FolderEntry& entry : *entries) {
    switch (entry.kind) {
      case FolderEntry::Kind::File:
        folder.files.push_back(Joined(folder.path, entry.name));
        break;
      case FolderEntry::Kind::Folder:
        if (!exclusions.LeavesOutFolder(entry.name)) {
          folder.folders.emplace_back().path = Joined(folder.path, entry.name);
        }
        break;
      case FolderEntry::Kind::LinkToFolder:
        break;
    }
  }
}

// The folders still to list, shared by the threads of a walk. A thread with nothing to list
// waits until another hands out the folders it found, or until none is being listed: then no
// more can come.
class FoldersToList {
 public:
  FoldersToList(std::vector<ListedFolder>& tops, const Exclusions& exclusions, FileServices& disk)
      : exclusions_(exclusions), disk_(disk) {
    for (ListedFolder& top : tops) waiting_.push_back(&top);
  }

  void ListUntilDone() {
    for (;;) {
      ListedFolder* folder;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return !waiting_.empty() || listing_ == 0 || failure_; });
        if (waiting_.empty() || failure_) return;
        folder = waiting_.back();
        waiting_.pop_back();
        ++listing_;
      }
      try {
        List(*folder, exclusions_, disk_);
      } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
        --listing_;
        wake_.notify_all();
        return;
      }
      const std::lock_guard lock(mutex_);
      --listing_;
      // Last listed first, as the one-thread walk goes: the tree's depth, not its breadth,
      // bounds what waits.
      for (ListedFolder& found : folder->folders) waiting_.push_back(&found);
      if (!folder->folders.empty() || listing_ == 0) wake_.notify_all();
    }
  }

  // What a thread threw, for the calling thread to throw once every thread has stopped.
  std::exception_ptr Failure() const { return failure_; }

 private:
  const Exclusions& exclusions_;
  FileServices& disk_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<ListedFolder*> waiting_;
  unsigned listing_ = 0;  // folders taken and not yet handed back
  std::exception_ptr failure_;
};

// The tree in WalkFolder's order, each path moved out of it as it goes.
WalkedTree Flattened(ListedFolder& top) {
  WalkedTree tree;
  std::size_t files = 0;
  std::vector<const ListedFolder*> counting{&top};
  while (!counting.empty()) {
    const ListedFolder* folder = counting.back();
    counting.pop_back();
    files += folder->files.size();
    for (const ListedFolder& under : folder->folders) counting.push_back(&under);
  }
  tree.files.reserve(files);
  std::vector<ListedFolder*> folders{&top};
  while (!folders.empty()) {
    ListedFolder& folder = *folders.back();
    folders.pop_back();
    if (folder.unreadable) tree.unreadableFolders.push_back(std::move(folder.path));
    for (Path& file : folder.files) tree.files.push_back(std::move(file));
    PathList().swap(folder.files);
    for (ListedFolder& under : folder.folders) folders.push_back(&under);
  }
  return tree;
}

}  // namespace

// A stack of folders to go, not recursion, so that no depth of tree can exhaust the stack.
void WalkFolder(Path top, const Exclusions& exclusions, FileServices& disk, PathList& files,
                std::vector<Path>& unreadableFolders) {
  std::vector<Path> folders{std::move(top)};
  while (!folders.empty()) {
    const Path folder = std::move(folders.back());
    folders.pop_back();
    const auto entries = disk.ListFolder(folder);
    if (!entries) {
      unreadableFolders.push_back(folder);
      continue;
    }
    for (const FolderEntry& entry : *entries) {
      switch (entry.kind) {
        case FolderEntry::Kind::File:
          files.push_back(Joined(folder, entry.name));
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

std::vector<WalkedTree> WalkFolders(std::span<Path> tops, const Exclusions& exclusions,
                                    FileServices& disk, unsigned threads) {
  std::vector<ListedFolder> listed;
  listed.reserve(tops.size());
  for (Path& top : tops) listed.emplace_back().path = std::move(top);
  // The first top is listed first, as the tops are walked one after the other.
  std::reverse(listed.begin(), listed.end());
  FoldersToList toList(listed, exclusions, disk);
  std::vector<std::thread> helpers;
  for (unsigned i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back([&toList] { toList.ListUntilDone(); });
    } catch (const std::system_error&) {
      break;  // the threads already started, and the calling one, list the rest
    }
  }
  toList.ListUntilDone();
  for (std::thread& helper : helpers) helper.join();
  if (toList.Failure()) std::rethrow_exception(toList.Failure());
  std::vector<WalkedTree> trees;
  trees.reserve(listed.size());
  for (auto top = listed.rbegin(); top != listed.rend(); ++top) trees.push_back(Flattened(*top));
  return trees;
}

}  // namespace sumvane
