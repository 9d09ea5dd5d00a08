#include "cli/argument_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/utf.h"

namespace sumvane {
namespace {

#ifndef _WIN32

// The current folder for the life of a test, put back however the test ends.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(saved_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

// Each argument against its full path, written out by hand from the rules: the current folder
// in front of a relative path, empty steps and "." taken out, ".." kept, and a path whose last
// step was empty or "." ending in "/", since only a folder can answer to it.
TEST(MakeFullPaths, PutsTheCurrentFolderInFrontAndTakesOutOnlyEmptyStepsAndDots) {
  // As the system tells the current folder: links resolved.
  const std::filesystem::path temp =
      std::filesystem::canonical(std::filesystem::temp_directory_path());
  const struct {
    std::filesystem::path current;
    std::u16string prefix;  // the current folder as it comes out in front of a relative path
  } folders[] = {{temp, Utf8ToUtf16(temp.string())}, {"/", u""}};
  for (const auto& folder : folders) {
    CurrentFolder current(folder.current);
    const Path& in = folder.prefix;
    const struct {
      Path argument;
      Path full;
    } cases[] = {
        {u"a.txt", in + u"/a.txt"},
        {u"sub/a.txt", in + u"/sub/a.txt"},
        {u"./a.txt", in + u"/a.txt"},
        {u"sub/./a.txt", in + u"/sub/a.txt"},
        {u"sub//a.txt", in + u"/sub/a.txt"},
        {u"../a.txt", in + u"/../a.txt"},
        {u"sub/..", in + u"/sub/.."},
        {u".a", in + u"/.a"},
        {u"a.txt/", in + u"/a.txt/"},
        {u"a.txt/.", in + u"/a.txt/"},
        {u".", in + u"/"},
        {u"", in + u"/"},
        {u"/", u"/"},
        {u"//", u"/"},
        {u"/abs/./x//y", u"/abs/x/y"},
        {u"/abs/x/", u"/abs/x/"},
        {u"/abs/..", u"/abs/.."},
    };
    PathList paths;
    for (const auto& c : cases) paths.push_back(c.argument);
    MakeFullPaths(paths);
    ASSERT_EQ(paths.size(), std::size(cases));
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(Utf16ToUtf8(paths[i]), Utf16ToUtf8(cases[i].full))
          << "\"" << Utf16ToUtf8(cases[i].argument) << "\" in " << folder.current;
    }
  }
}

#endif

}  // namespace
}  // namespace sumvane
