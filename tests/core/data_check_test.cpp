/*
 * Checks how the files of a run are judged against the updater data. KnownChecksums is built on an
 * UpdaterData and handed to CheckAgainstData, which gives one standing per readable file, in the
 * run's order, and separately the data's names that the run lacks. FilesSharingAName needs no data
 * and works on paths alone.
 */
#include "core/data_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text_compare.h"
#include "support/expected_report.h"

namespace sumvane {
namespace {

using testing::FileOfRun;

TEST(CheckAgainstData, SaysWhatEachFileIsAndWhichNamesTheRunLacks) {
  const UpdaterData data(
      "[gone.txt]\n1=x\n[a]\n2=y\n[b]\n3=z\n[old.dll]\n[GONE.TXT]\n4=w\n[B]\n5=v\n");
  const KnownChecksums known(data, CompareTextIgnoringCase);
  // A and b are both Same, through different sections: 2 stands under [a], 5 only under the later
  // [B]. A checksum known under another name does not count, so c with 3 is New, and B. with its
  // dot is a name of its own.
  const std::vector<FileValue> files = {FileOfRun(u"A", 2), FileOfRun(u"b", 5), FileOfRun(u"c", 3),
                                        FileOfRun(u"b2", 3), FileOfRun(u"B.", 3)};
  const DataCheck check = CheckAgainstData(known, files);
  EXPECT_EQ(check.standing, (std::vector<Standing>{Standing::Same, Standing::Same, Standing::New,
                                                   Standing::New, Standing::New}));
  // Each name comes once, in its first spelling, even without a checksum line, as old.dll shows.
  EXPECT_EQ(check.notInRun, (std::vector<std::u16string>{u"gone.txt", u"old.dll"}));
  EXPECT_EQ(check.Count(Standing::New), 3u);
  EXPECT_FALSE(check.UpToDate());

  const std::vector<FileValue> changed = {FileOfRun(u"a", 3)};
  const DataCheck second = CheckAgainstData(known, changed);
  EXPECT_EQ(second.standing, (std::vector<Standing>{Standing::Changed}));
  EXPECT_EQ(second.notInRun.size(), 3u);
  // Here gone.txt, b and old.dll are lacking too: absent names do not keep a run from being up to
  // date.
  EXPECT_TRUE(CheckAgainstData(known, std::vector<FileValue>{FileOfRun(u"a", 2)}).UpToDate());
}

// A file of the run that could not be read is judged neither way, and its name, letter case
// aside, is no name the run lacks.
TEST(CheckAgainstData, AFileThatCouldNotBeReadIsInTheRunWithoutAStanding) {
  const UpdaterData data("[a]\n2=y\n[b]\n3=z\n[c]\n4=w\n");
  const KnownChecksums known(data, CompareTextIgnoringCase);
  const std::vector<FileValue> files = {FileOfRun(u"a", 2)};
  // Only the paths are taken, so the value 0 plays no part.
  const std::vector<Path> unread = {FileOfRun(u"B", 0).path, FileOfRun(u"new.dll", 0).path};
  const DataCheck check = CheckAgainstData(known, files, unread);
  EXPECT_EQ(check.standing, (std::vector<Standing>{Standing::Same}));
  EXPECT_EQ(check.notInRun, (std::vector<std::u16string>{u"c"}));
  EXPECT_TRUE(check.UpToDate());
}

TEST(FilesSharingAName, PairsEachFurtherFileOfANameWithTheFirst) {
  const auto path = [](std::u16string_view folder, std::u16string_view name) {
    const Path separator = FileNameSeparators.front() == u'/' ? u"/" : u"\\";
    return separator + Path(folder) + separator + Path(name);
  };
  const std::vector<Path> paths = {path(u"b", u"x.dll"), path(u"a", u"y.txt"),
                                   path(u"a", u"X.DLL"), path(u"c", u"z"),
                                   path(u"c", u"x.dll"), path(u"d", u"y.txt")};
  using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
  // The pairs hold indices: the third x.dll, at 4, is paired with 0, not with 2.
  EXPECT_EQ(FilesSharingAName(paths, CompareTextIgnoringCase), (Pairs{{0, 2}, {0, 4}, {1, 5}}));
  EXPECT_TRUE(FilesSharingAName(std::vector<Path>{path(u"a", u"x"), path(u"a", u"x.y")},
                                CompareTextIgnoringCase)
                  .empty());
}

}  // namespace
}  // namespace sumvane
