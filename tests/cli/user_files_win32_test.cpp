// What the user set up around the data file of --update, typed into cmd: a link written
// through and kept, a hidden file kept hidden, a read-only file and a loop of links refused, and
// a folder of the walk that cannot be read or a pattern that matches nothing leaving the data
// as it was. Wine makes links only as Unix links (ln), and shows those that name nothing as
// nothing: a link that names nothing is not seen here.

#include <windows.h>

#include <filesystem>
#include <string>

#include "cli/path_forms_fixture.h"
#include "cli/run_program.h"
#include "cli/win32/replacement_file.h"
#include "platform/utf.h"
#include "platform/win32/wide_text.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

namespace fs = std::filesystem;

class UserFiles : public PathForms {
 protected:
  // A symbolic link as Windows makes it, or, where Wine answers with success and makes
  // nothing, as ln makes it; looked for in its folder until it is there (a loop has no
  // attributes to read), for ten seconds at most.
  bool Link(const char16_t* target, const char16_t* name) {
    const fs::path link = folder_.Root() / name;
    CreateSymbolicLinkW(link.c_str(), fs::path(target).make_preferred().c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (!IsListed(link)) {
      testing::RunProgram(L"Z:\\usr\\bin\\ln", {u"-s", target, name}, folder_.Root());
    }
    for (int wait = 0; wait < 1000 && !IsListed(link); ++wait) Sleep(10);
    return IsListed(link);
  }
  static bool IsListed(const fs::path& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
  }
  std::string Read(const char* name) const { return testing::ReadWholeFile(folder_.Root() / name); }
};

TEST_F(UserFiles, TheDataFileKeepsItsLinkItsAttributesAndARunThatMissedAFile) {
  folder_.Write(u"dist/new.dll", "new");
  folder_.Write(u"repo/data.txt", "; shipped\r\n");
  ASSERT_TRUE(Link(u"repo/data.txt", u"data.txt"));
  for (const char16_t* name : {u"hidden.txt", u"readonly.txt", u"walked.txt", u"matched.txt"}) {
    folder_.Write(name, "; shipped\r\n");
  }
  SetFileAttributesW(WideCString(In(u"hidden.txt")), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(WideCString(In(u"readonly.txt")), FILE_ATTRIBUTE_READONLY);
  // A folder held without sharing cannot be searched while the test holds it.
  folder_.Write(u"walk/locked/inner.dll", "inner");
  const HANDLE held = CreateFileW(WideCString(In(u"walk/locked")), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string report =
      "new: " + Full(u"dist/new.dll") + "\r\n0 same, 0 changed, 1 new, 0 not in this run\r\n";
  const auto left = [&](const char16_t* data) {
    return Message("the data file is left as it was: ", Full(data));
  };
  std::vector<Case> cases = {
      {"{cli} --update data.txt -r dist", 0, report, ""},
      {"{cli} --update hidden.txt -r dist", 0, report, ""},
      {"{cli} --update readonly.txt -r dist", 1, "",
       Message("the data file is read-only, and is left as it was: ", Full(u"readonly.txt"))},
      {"{cli} --update walked.txt -r walk", 1, "0 same, 0 changed, 0 new, 0 not in this run\r\n",
       Message("could not read the folder: ", Full(u"walk/locked")) + left(u"walked.txt")},
      {"{cli} --update matched.txt dist/new.dll dist/*.none", 1, report,
       Message("no file matches: ", Full(u"dist/*.none")) + left(u"matched.txt")},
  };
  // Neither end of a loop is listed under Wine: a file made after them tells they are there.
  const fs::path loopA = folder_.Root() / "loop-a.txt", loopB = folder_.Root() / "loop-b.txt";
  CreateSymbolicLinkW(loopA.c_str(), L"loop-b.txt", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  CreateSymbolicLinkW(loopB.c_str(), L"loop-a.txt", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  bool loop = IsListed(loopA) && IsListed(loopB);
  if (!loop) {
    testing::RunProgram(
        L"Z:\\bin\\sh",
        {u"-c", u"ln -s loop-b.txt loop-a.txt; ln -s loop-a.txt loop-b.txt; :>made"},
        folder_.Root());
    for (int wait = 0; wait < 1000 && !IsListed(folder_.Root() / "made"); ++wait) Sleep(10);
    loop = IsListed(folder_.Root() / "made");
  }
  if (loop) {
    cases.push_back({"{cli} --update loop-a.txt -r dist", 1, "",
                     Message("the data file is a loop of symbolic links, and nothing is written: ",
                             Full(u"loop-a.txt"))});
  }
  const auto results = RunAll(cases);
  CloseHandle(held);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].command);
    EXPECT_EQ(results[i].status, cases[i].status);
    EXPECT_EQ(results[i].out, cases[i].out);
    EXPECT_EQ(results[i].err, cases[i].err);
  }
  const std::string updated = "; shipped\r\n[new.dll]\r\n" +
                              std::to_string(testing::ZlibCrc32("new")) +
                              "={LOCALVERSION?}\r\n\r\n";
  // Written through the link, which still names it.
  EXPECT_EQ(Read("repo/data.txt"), updated);
  EXPECT_EQ(Read("data.txt"), updated);
  folder_.Write(u"repo/data.txt", "; changed\r\n");
  EXPECT_EQ(Read("data.txt"), "; changed\r\n") << "the link was replaced";
  EXPECT_EQ(Read("hidden.txt"), updated);
  EXPECT_TRUE(GetFileAttributesW(WideCString(In(u"hidden.txt"))) & FILE_ATTRIBUTE_HIDDEN);
  for (const char* name : {"readonly.txt", "walked.txt", "matched.txt"}) {
    EXPECT_EQ(Read(name), "; shipped\r\n") << name;
  }
  SetFileAttributesW(WideCString(In(u"readonly.txt")), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(loop) << "no link to make a loop of";
}

// Each attribute that says how the user keeps the file goes over to its new content, alone and
// with the others; none that tells what the file is made of, or that would refuse the next
// update. Asked of the seam, since Wine keeps no system attribute on its files.
TEST(AttributesKeptFrom, EachAttributeTheUserSetAndNoOther) {
  const struct {
    DWORD attribute;
    bool kept;
  } cases[] = {
      {FILE_ATTRIBUTE_HIDDEN, true},         {FILE_ATTRIBUTE_SYSTEM, true},
      {FILE_ATTRIBUTE_ARCHIVE, true},        {FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, true},
      {FILE_ATTRIBUTE_READONLY, false},      {FILE_ATTRIBUTE_TEMPORARY, false},
      {FILE_ATTRIBUTE_OFFLINE, false},       {FILE_ATTRIBUTE_COMPRESSED, false},
      {FILE_ATTRIBUTE_ENCRYPTED, false},     {FILE_ATTRIBUTE_SPARSE_FILE, false},
      {FILE_ATTRIBUTE_REPARSE_POINT, false}, {FILE_ATTRIBUTE_DIRECTORY, false},
  };
  DWORD everyKept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(AttributesKeptFrom(c.attribute) & ~FILE_ATTRIBUTE_NORMAL, c.kept ? c.attribute : 0);
    if (c.kept) everyKept |= c.attribute;
  }
  EXPECT_EQ(AttributesKeptFrom(0xFFFF) & ~FILE_ATTRIBUTE_NORMAL, everyKept);
  EXPECT_EQ(AttributesKeptFrom(FILE_ATTRIBUTE_NORMAL), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace sumvane
