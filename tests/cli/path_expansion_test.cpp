#include "cli/path_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cli/fake_file_services.h"
#include "platform/utf.h"

namespace sumvane {
namespace {

// "/" stands for the platform's own separator; "" names the tree's top.
Path In(std::u16string_view relative) {
  if (relative.empty()) return u"root";
  Path path = u"root/";
  path.append(relative);
  std::replace(path.begin(), path.end(), u'/', FileNameSeparators.front());
  return path;
}

std::vector<std::string> Sorted(const std::vector<Path>& paths) {
  std::vector<std::string> texts;
  for (const Path& path : paths) texts.push_back(Utf16ToUtf8(path));
  std::sort(texts.begin(), texts.end());
  return texts;
}

// A tree with a file and a folder at each level, a link back up, an empty folder, one that
// cannot be read, and a folder whose name looks like a file's.
testing::FakeFileServices Tree() {
  using Kind = FolderEntry::Kind;
  testing::FakeFileServices disk;
  disk.folders[In(u"")] = {{u"a.txt", Kind::File},      {u"sub", Kind::Folder},
                           {u"up", Kind::LinkToFolder}, {u"locked", Kind::Folder},
                           {u"dir.txt", Kind::Folder},  {u"b.md", Kind::File}};
  disk.folders[In(u"sub")] = {{u"c.txt", Kind::File}, {u"deeper", Kind::Folder}};
  disk.folders[In(u"sub/deeper")] = {{u"d.bin", Kind::File}};
  disk.folders[In(u"up")] = {{u"e.txt", Kind::File}};  // what the link leads to
  disk.folders[In(u"dir.txt")] = {};
  disk.unreadableFolders = {In(u"locked")};
  return disk;
}

TEST(ExpandPaths, WalksFoldersMatchesPatternsAndTellsWhatNamedNothing) {
  const struct {
    const char* what;
    std::vector<Path> paths;
    bool recursive;
    bool matchesPatterns;
    std::vector<Path> files;
    std::vector<Path> unmatched;
    std::vector<Path> unreadableFolders;
  } cases[] = {
      {"every file at any depth; no link followed; an unreadable folder told, the rest walked",
       {In(u"")},
       true,
       false,
       {In(u"a.txt"), In(u"b.md"), In(u"sub/c.txt"), In(u"sub/deeper/d.bin")},
       {},
       {In(u"locked")}},
      {"a link named itself is walked: it was asked for",
       {In(u"up"), In(u"sub/deeper")},
       true,
       false,
       {In(u"up/e.txt"), In(u"sub/deeper/d.bin")},
       {},
       {}},
      {"without -r a folder stays a path, for the report to pass over",
       {In(u"sub"), In(u"a.txt")},
       false,
       false,
       {In(u"sub"), In(u"a.txt")},
       {},
       {}},
      {"a pattern stands for the files it matches, never the folders",
       {In(u"*.txt"), In(u"?.md")},
       false,
       true,
       {In(u"a.txt"), In(u"b.md")},
       {},
       {}},
      {"a pattern that matches nothing, or whose folder is missing, is told as such",
       {In(u"*.none"), In(u"gone/*.txt"), In(u"sub/c.txt")},
       false,
       true,
       {In(u"sub/c.txt")},
       {In(u"*.none"), In(u"gone/*.txt")},
       {}},
      {"a pattern in a folder that cannot be read names that folder",
       {In(u"locked/*")},
       true,
       true,
       {},
       {},
       {In(u"locked/")}},
      {"where the shell expands patterns, one left is a path like any other",
       {In(u"*.txt")},
       true,
       false,
       {In(u"*.txt")},
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeFileServices disk = Tree();
    disk.matchesPatterns = c.matchesPatterns;
    const ExpandedPaths expanded = ExpandPaths(c.paths, c.recursive, Exclusions(), disk);
    EXPECT_EQ(Sorted(expanded.files), Sorted(c.files));
    EXPECT_EQ(Sorted(expanded.unmatched), Sorted(c.unmatched));
    EXPECT_EQ(Sorted(expanded.unreadableFolders), Sorted(c.unreadableFolders));
  }
}

// A pattern of folders keeps the walk out of every folder of that name at any depth, but not out
// of one named itself; a pattern of files is no pattern of folders (the files are left out
// later, wherever they came from).
TEST(ExpandPaths, DoesNotEnterTheFoldersThatTheExclusionsName) {
  Exclusions exclusions;
  ASSERT_FALSE(exclusions.Add(u"deep*/"));
  ASSERT_FALSE(exclusions.Add(u"sub"));
  testing::FakeFileServices disk = Tree();
  EXPECT_EQ(Sorted(ExpandPaths({In(u"")}, true, exclusions, disk).files),
            Sorted({In(u"a.txt"), In(u"b.md"), In(u"sub/c.txt")}));
  EXPECT_EQ(Sorted(ExpandPaths({In(u"sub/deeper")}, true, exclusions, disk).files),
            Sorted({In(u"sub/deeper/d.bin")}));
}

}  // namespace
}  // namespace sumvane
