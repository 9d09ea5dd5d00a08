#include "platform/path.h"

#include <gtest/gtest.h>

#include <string>

namespace sumvane {
namespace {

std::string Shown(PathView path) {
  return std::string(path.begin(), path.end());
}

// Windows' spellings are read with Windows' separators given, so that both platforms test them.
constexpr std::u16string_view WindowsFileNameSeparators = u"\\:";
constexpr std::u16string_view WindowsStepSeparators = u"\\/";

TEST(FileNameOf, TakesWhatFollowsTheLastSeparator) {
  const struct {
    std::u16string path;
    std::u16string name;
  } cases[] = {
      {u"C:\\Data\\abc.txt", u"abc.txt"},
      {u"C:abc.txt", u"abc.txt"},
      {u"\\\\server\\share\\x\\y.bin", u"y.bin"},
      {u"plain.txt", u"plain.txt"},
      {u"C:\\folder\\", u""},
      {u"C:\\a/b.txt", u"a/b.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameOf(c.path, u"\\:"), c.name) << c.path.size();
  EXPECT_EQ(FileNameOf(u"/home/u/d.txt", u"/"), u"d.txt");
}

// What comes before the file name is the folder with its separator: the two parts make the path.
TEST(FolderPartOf, IsThePathUpToAndWithItsLastSeparator) {
  const struct {
    std::u16string_view path;
    std::u16string_view separators;
    std::u16string_view folderPart;
  } cases[] = {
      {u"C:\\Data\\abc.txt", WindowsFileNameSeparators, u"C:\\Data\\"},
      {u"C:abc.txt", WindowsFileNameSeparators, u"C:"},
      {u"C:\\a/b.txt", WindowsFileNameSeparators, u"C:\\"},
      {u"C:\\a/b.txt", WindowsStepSeparators, u"C:\\a/"},
      {u"C:\\folder\\", WindowsFileNameSeparators, u"C:\\folder\\"},
      {u"plain.txt", WindowsFileNameSeparators, u""},
      {u"/home/u/d.txt", u"/", u"/home/u/"},
      {u"/d.txt", u"/", u"/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.path));
    EXPECT_EQ(FolderPartOf(c.path, c.separators), c.folderPart);
    EXPECT_EQ(Path(FolderPartOf(c.path, c.separators)) + Path(FileNameOf(c.path, c.separators)),
              c.path);
  }
}

// The folder a file's path names, as it is made current: a root keeps its separator, since "C:"
// alone is the drive's current folder and "" is none.
TEST(FolderOf, DropsTheLastSeparatorButARootsOwn) {
  const struct {
    std::u16string_view file;
    std::u16string_view separators;
    std::u16string_view folder;
  } cases[] = {
      {u"C:\\Data\\abc.txt", WindowsStepSeparators, u"C:\\Data"},
      {u"C:\\abc.txt", WindowsStepSeparators, u"C:\\"},
      {u"C:/abc.txt", WindowsStepSeparators, u"C:/"},
      {u"C:\\a\\b/c.txt", WindowsStepSeparators, u"C:\\a\\b"},
      {u"\\\\server\\share\\y.bin", WindowsStepSeparators, u"\\\\server\\share"},
      {u"\\abc.txt", WindowsStepSeparators, u"\\"},
      {u"Cd:\\abc.txt", WindowsStepSeparators, u"Cd:"},
      {u"abc.txt", WindowsStepSeparators, u""},
      {u"/home/u/d.txt", u"/", u"/home/u"},
      {u"/d.txt", u"/", u"/"},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOf(c.file, c.separators), c.folder) << Shown(c.file);
}

TEST(PathSeparators, FollowThePlatform) {
#ifdef _WIN32
  EXPECT_EQ(StepSeparators, WindowsStepSeparators);
  EXPECT_EQ(FileNameSeparators, WindowsFileNameSeparators);
#else
  EXPECT_EQ(StepSeparators, u"/");
  EXPECT_EQ(FileNameSeparators, u"/");
#endif
  EXPECT_EQ(FolderOf(FileNameSeparators.front() == u'/' ? u"/a/b" : u"C:\\a\\b"),
            FileNameSeparators.front() == u'/' ? u"/a" : u"C:\\a");
}

}  // namespace
}  // namespace sumvane
