// What the user set up around the files that -o and --update write, on the real disk: links
// written through and kept, mode and owner kept, a read-only file, a loop of links, a full disk,
// two updates at once and a folder of the walk that may not be read. The program runs without
// root's power over permissions (see RunProgram), as any user meets them.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/path_forms_fixture.h"
#include "platform/utf.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

namespace fs = std::filesystem;

class UserFiles : public SumvaneCli {
 protected:
  std::string Read(const char* name) const { return testing::ReadWholeFile(folder_.Root() / name); }
  struct stat Stat(const char* name) const {
    struct stat info {};
    EXPECT_EQ(::lstat((folder_.Root() / name).c_str(), &info), 0) << name;
    return info;
  }
  std::vector<std::string> Names(const char* folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.Root() / folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Section(std::string_view name, std::string_view content) {
    return std::string("[")
        .append(name)
        .append("]\n")
        .append(std::to_string(testing::ZlibCrc32(content)))
        .append("={LOCALVERSION?}\n\n");
  }
};

TEST_F(UserFiles, LinksAreWrittenThroughAndKeptWithTheModeAndOwnerOfTheFileTheyName) {
  folder_.Write(u"dist/new.dll", "new");
  folder_.Write(u"repo/data.txt", "; shipped\n");
  folder_.Write(u"repo/out.txt", "old blocks");
  ::chmod((folder_.Root() / "repo/data.txt").c_str(), 0640);
  ::chmod((folder_.Root() / "repo/out.txt").c_str(), 0666);
  // Only root may give a file away; the program keeps that power while the test drops those
  // over permissions, so the data stays readable to it.
  const bool root = ::geteuid() == 0;
  if (root) {
    ::chown((folder_.Root() / "repo/data.txt").c_str(), 0, 65534);
    ::chown((folder_.Root() / "repo/out.txt").c_str(), 65534, 0);
  }
  const auto link = [&](const char* target, const char* name) {
    fs::create_symlink(target, folder_.Root() / name);
  };
  link("repo/data.txt", "data.txt");
  link("repo/out.txt", "out.txt");
  link("repo/made.txt", "dangling.txt");
  link("repo/made-data.txt", "dangling-data.txt");
  link("loop-b.txt", "loop-a.txt");
  link("loop-a.txt", "loop-b.txt");

  const struct {
    std::vector<Path> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{u"--update", u"data.txt", u"-r", u"dist"}, 0, ""},
      {{u"-o", u"out.txt", u"dist/new.dll"}, 0, ""},
      {{u"-o", u"dangling.txt", u"dist/new.dll"}, 0, ""},
      {{u"--update", u"dangling-data.txt", u"-r", u"dist"}, 0, ""},
      {{u"--update", u"loop-a.txt", u"-r", u"dist"},
       1,
       "sumvane-cli: the data file is a loop of symbolic links, and nothing is written: " +
           Utf8(In(u"loop-a.txt")) + "\n"},
      {{u"-o", u"loop-b.txt", u"dist/new.dll"},
       1,
       "sumvane-cli: the output file is a loop of symbolic links, and nothing is written: " +
           Utf8(In(u"loop-b.txt")) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.arguments[1]));
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_EQ(Read("repo/data.txt"), "; shipped\n" + Section("new.dll", "new"));
  EXPECT_EQ(Read("repo/out.txt"), Section("new.dll", "new"));
  EXPECT_EQ(Read("repo/made.txt"), Section("new.dll", "new"));
  EXPECT_EQ(Read("repo/made-data.txt"), Section("new.dll", "new"));
  for (const char* name : {"data.txt", "out.txt", "dangling.txt", "dangling-data.txt"}) {
    EXPECT_TRUE(fs::is_symlink(folder_.Root() / name)) << name;
  }
  EXPECT_EQ(Stat("repo/data.txt").st_mode & 07777, 0640u);
  EXPECT_EQ(Stat("repo/out.txt").st_mode & 07777, 0666u);
  if (root) {
    EXPECT_EQ(Stat("repo/data.txt").st_gid, 65534u);
    EXPECT_EQ(Stat("repo/out.txt").st_uid, 65534u);
  }
  EXPECT_EQ(Names("repo"),
            (std::vector<std::string>{"data.txt", "made-data.txt", "made.txt", "out.txt"}));
  const std::vector<std::string> top = Names("");
  EXPECT_EQ(std::count_if(top.begin(), top.end(),
                          [](const std::string& name) { return name.starts_with("loop"); }),
            2)
      << "a file was made beside a loop";
}

// The bits beside the permissions are the user's too: a set-user-ID or set-group-ID file, or a
// sticky one, stays so when the data or the output is written anew.
TEST_F(UserFiles, TheSetIdAndStickyBitsStayWithTheFileWrittenAnew) {
  folder_.Write(u"dist/new.dll", "new");
  const mode_t modes[] = {04755, 02750, 01644, 07700};
  for (const mode_t mode : modes) {
    for (const bool update : {true, false}) {
      SCOPED_TRACE(std::to_string(mode) + (update ? " --update" : " -o"));
      folder_.Write(u"kept.txt", "; shipped\n");
      ASSERT_EQ(::chmod((folder_.Root() / "kept.txt").c_str(), mode), 0);
      ASSERT_EQ(Stat("kept.txt").st_mode & 07777, mode) << "the system would not set them";
      const auto result = update ? Run({u"--update", u"kept.txt", u"-r", u"dist"})
                                 : Run({u"-o", u"kept.txt", u"dist/new.dll"});
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(Read("kept.txt"), (update ? "; shipped\n" : "") + Section("new.dll", "new"));
      EXPECT_EQ(Stat("kept.txt").st_mode & 07777, mode);
    }
  }
}

// A relative link counts from its own folder, wherever the program runs: run in the folder
// above, a link "repo/link.txt" to "data.txt" names repo/data.txt, not the data.txt beside the
// program's current folder.
TEST_F(UserFiles, ARelativeLinkIsFollowedFromItsOwnFolder) {
  folder_.Write(u"dist/new.dll", "new");
  folder_.Write(u"repo/data.txt", "; shipped\n");
  folder_.Write(u"data.txt", "; another\n");
  fs::create_symlink("data.txt", folder_.Root() / "repo/link.txt");
  fs::create_symlink("made.txt", folder_.Root() / "repo/out-link.txt");
  const std::vector<Path> cases[] = {
      {u"--update", In(u"repo/link.txt"), u"-r", u"dist"},
      {u"--update", u"repo/link.txt", u"-r", u"dist"},
      {u"-o", In(u"repo/out-link.txt"), u"dist/new.dll"},
  };
  for (const std::vector<Path>& arguments : cases) {
    SCOPED_TRACE(Utf8(arguments[1]));
    const auto result = Run(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
  }
  EXPECT_EQ(Read("repo/data.txt"), "; shipped\n" + Section("new.dll", "new"));
  EXPECT_EQ(Read("repo/made.txt"), Section("new.dll", "new"));
  EXPECT_TRUE(fs::is_symlink(folder_.Root() / "repo/link.txt"));
  EXPECT_TRUE(fs::is_symlink(folder_.Root() / "repo/out-link.txt"));
  EXPECT_EQ(Read("data.txt"), "; another\n");
  EXPECT_FALSE(fs::exists(folder_.Root() / "made.txt"));
}

// Read-only to its owner, or to everyone: root, who may write it anyway, respects it too.
TEST_F(UserFiles, AReadOnlyDataFileIsRefusedAndLeftAsItWas) {
  folder_.Write(u"dist/new.dll", "new");
  for (const mode_t mode : {0444, 0400}) {
    SCOPED_TRACE(mode);
    folder_.Write(u"data.txt", "; shipped\n");
    ::chmod((folder_.Root() / "data.txt").c_str(), mode);
    const auto result = Run({u"--update", u"data.txt", u"-r", u"dist"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "sumvane-cli: the data file is read-only, and is left as it was: " +
                              Utf8(In(u"data.txt")) + "\n");
    EXPECT_EQ(Read("data.txt"), "; shipped\n");
    EXPECT_EQ(Stat("data.txt").st_mode & 07777, mode);
    ::chmod((folder_.Root() / "data.txt").c_str(), 0644);
  }
}

// A file size limit stands for a full disk: the write fails part way, the program is not
// killed by the limit's signal, and nothing is left beside the data.
TEST_F(UserFiles, AWriteThatFailsPartWayLeavesTheDataAsItWasAndNothingBesideIt) {
  std::string data = "; shipped\n";
  for (int i = 0; i < 200; ++i) data += "; a comment that makes the data larger than the limit\n";
  folder_.Write(u"rel/data.txt", data);
  folder_.Write(u"rel/dist/new.dll", "new");
  // sh counts the limit in blocks of 512 bytes.
  const Path script = folder_.Write(
      u"full.sh", "ulimit -f 4\n\"" + testing::BesideThisProgram(SUMVANE_CLI_FROM_TESTS).string() +
                      "\" --update rel/data.txt -r rel/dist\n");
  const auto result = testing::RunShellScript(std::filesystem::path(script), folder_.Root());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "sumvane-cli: could not write the data file: " + Utf8(In(u"rel/data.txt")) + "\n");
  EXPECT_EQ(Read("rel/data.txt"), data);
  EXPECT_EQ(Names("rel"), (std::vector<std::string>{"data.txt", "dist"}));
}

// Each run reads a large file, so that both have read the data before either writes: without
// the hold the second's write would drop the first's section.
TEST_F(UserFiles, TwoUpdatesStartedTogetherBothAddTheirSections) {
  folder_.Write(u"data.txt", "; shipped\n");
  for (const char* name : {"one/first.bin", "two/second.bin"}) {
    folder_.Write(Utf8ToUtf16(name), "");
    fs::resize_file(folder_.Root() / name, std::uintmax_t{1} << 30);  // sparse: no disk taken
  }
  const std::string cli =
      std::string("\"").append(testing::BesideThisProgram(SUMVANE_CLI_FROM_TESTS).string()) + '"';
  const Path script =
      folder_.Write(u"together.sh", cli + " --update data.txt -r one >one.out 2>one.err &\n" + cli +
                                        " --update data.txt -r two >two.out 2>two.err &\nwait\n");
  testing::RunShellScript(std::filesystem::path(script), folder_.Root());
  const std::string after = Read("data.txt");
  EXPECT_NE(after.find("[first.bin]"), std::string::npos) << after;
  EXPECT_NE(after.find("[second.bin]"), std::string::npos) << after;
  EXPECT_EQ(Read("one.err") + Read("two.err"), "");
}

// A walk that missed a folder would make data without its files.
TEST_F(UserFiles, AFolderOfTheWalkThatCannotBeReadLeavesTheDataAsItWas) {
  folder_.Write(u"data.txt", "; shipped\n");
  folder_.Write(u"dist/new.dll", "new");
  folder_.Write(u"dist/locked/inner.dll", "inner");
  ::chmod((folder_.Root() / "dist/locked").c_str(), 0);
  const auto result = Run({u"--update", u"data.txt", u"-r", u"dist"});
  ::chmod((folder_.Root() / "dist/locked").c_str(), 0700);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "sumvane-cli: could not read the folder: " + Utf8(In(u"dist/locked")) +
                "\nsumvane-cli: the data file is left as it was: " + Utf8(In(u"data.txt")) + "\n");
  EXPECT_EQ(Read("data.txt"), "; shipped\n");
}

}  // namespace
}  // namespace sumvane
