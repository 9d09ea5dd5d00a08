#include "cli/folder_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "cli/fake_file_services.h"
#include "cli/path_expansion.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

using Kind = FolderEntry::Kind;

Path TreePath(std::u16string_view relative) {
  Path path = u"root";
  if (!relative.empty()) path.append(u"/").append(relative);
  std::replace(path.begin(), path.end(), u'/', FileNameSeparators.front());
  return path;
}

std::u16string Numeral(int i) {
  return Utf8ToUtf16(std::to_string(i));
}

// Folders three deep, each with files, folders, a link to a folder, a folder the exclusions
// name, and here and there one that cannot be read; beside them tops that overlap, one that
// cannot be read, a file, and patterns that match, match nothing or meet an unreadable folder.
testing::FakeFileServices ManyFolders() {
  testing::FakeFileServices disk;
  disk.matchesPatterns = true;
  const std::function<void(const Path&, int, int)> make = [&](const Path& folder, int depth,
                                                              int seed) {
    std::vector<FolderEntry>& entries = disk.folders[folder];
    for (int i = 0; i < 3 + seed % 4; ++i) {
      entries.push_back({u"file" + Numeral(i) + u".dat", Kind::File});
    }
    if (depth == 3) return;
    for (int i = 0; i < 4; ++i) {
      const Path name = u"d" + Numeral(i);
      entries.push_back({name, Kind::Folder});
      const Path under = folder + FileNameSeparators.front() + name;
      if ((seed + i) % 9 == 4) {
        disk.unreadableFolders.insert(under);
      } else {
        make(under, depth + 1, seed * 5 + i + 1);
      }
      if (i == 1) entries.push_back({u"late" + Numeral(seed) + u".dat", Kind::File});
    }
    entries.push_back({u"link", Kind::LinkToFolder});
    disk.folders[folder + FileNameSeparators.front() + u"link"] = {{u"in-link.dat", Kind::File}};
    entries.push_back({u"cache", Kind::Folder});
    disk.folders[folder + FileNameSeparators.front() + u"cache"] = {{u"cached.dat", Kind::File}};
  };
  make(TreePath(u""), 0, 1);
  disk.folders[TreePath(u"other")] = {{u"x.dat", Kind::File}, {u"cache", Kind::Folder}};
  disk.folders[TreePath(u"other/cache")] = {{u"y.dat", Kind::File}};
  disk.unreadableFolders.insert(TreePath(u"locked"));
  disk.folders[TreePath(u"")].push_back({u"x.dat", Kind::File});
  return disk;
}

// The fake, listed from many threads at once: each listing is counted, and some take a little
// longer, so that the threads finish their folders in another order than they took them.
class CountedListings final : public FileServices {
 public:
  explicit CountedListings(testing::FakeFileServices& disk) : disk_(disk) {}

  std::map<Path, int> listings;

  std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) override {
    {
      const std::lock_guard lock(mutex_);
      ++listings[Path(folder)];
    }
    if (folder.size() % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return disk_.ListFolder(folder);
  }
  bool IsFolder(PathView path) override { return disk_.IsFolder(path); }
  bool Exists(PathView path) override { return disk_.Exists(path); }
  bool IsPattern(PathView path) const override { return disk_.IsPattern(path); }
  std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern) override {
    return disk_.ListMatching(pattern);
  }
  FileBytes ReadWholeFile(PathView path) override { return disk_.ReadWholeFile(path); }
  FileBytes ReadStandardInput() override { return disk_.ReadStandardInput(); }
  Replacement Replace(PathView path) override { return disk_.Replace(path); }
  HeldBytes HoldForUpdate(PathView path) override { return disk_.HoldForUpdate(path); }

 private:
  testing::FakeFileServices& disk_;
  std::mutex mutex_;
};

// The one-thread walk's order is kept whole, not just the set of paths: it orders the messages
// of unreadable folders, and of two paths that the normal form counts as one it keeps the first.
TEST(WalkFolders, OnManyThreadsGiveTheOneThreadWalkPathForPath) {
  Exclusions exclusions;
  ASSERT_FALSE(exclusions.Add(u"cache/"));
  const std::vector<Path> arguments = {
      TreePath(u""),      TreePath(u"d2/*.dat"), TreePath(u"locked"), TreePath(u"d0"),
      TreePath(u"none*"), TreePath(u"x.dat"),    TreePath(u"other"),  TreePath(u"locked/*"),
      TreePath(u"d1/d1"), TreePath(u"d0/link"),
  };
  for (const bool excluding : {false, true}) {
    SCOPED_TRACE(excluding ? "folders excluded" : "no exclusions");
    const Exclusions& used = excluding ? exclusions : Exclusions();
    testing::FakeFileServices disk = ManyFolders();
    CountedListings one(disk);
    const ExpandedPaths expected = ExpandPaths(arguments, true, used, one, 1);
    ASSERT_GT(expected.files.size(), 400u);
    ASSERT_GE(expected.unreadableFolders.size(), 4u);
    ASSERT_EQ(expected.unmatched, std::vector<Path>{TreePath(u"none*")});
    for (const unsigned threads : {2u, 3u, 8u}) {
      SCOPED_TRACE(threads);
      CountedListings many(disk);
      const ExpandedPaths walked = ExpandPaths(arguments, true, used, many, threads);
      EXPECT_EQ(walked.files, expected.files);
      EXPECT_EQ(walked.unreadableFolders, expected.unreadableFolders);
      EXPECT_EQ(walked.unmatched, expected.unmatched);
      EXPECT_EQ(many.listings, one.listings);
    }
  }
}

// Without -r nothing is walked, whatever the threads.
TEST(WalkFolders, NoneWithoutRecursion) {
  testing::FakeFileServices disk = ManyFolders();
  CountedListings counted(disk);
  const ExpandedPaths expanded =
      ExpandPaths({TreePath(u""), TreePath(u"x.dat")}, false, Exclusions(), counted, 4);
  EXPECT_EQ(expanded.files, (std::vector<Path>{TreePath(u""), TreePath(u"x.dat")}));
  EXPECT_TRUE(counted.listings.empty());
}

}  // namespace
}  // namespace sumvane
