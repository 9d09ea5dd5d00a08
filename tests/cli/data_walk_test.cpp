// Two releases of a product as its maker walks them, each command typed into the platform's
// shell (cmd on Windows, sh elsewhere): the first --update makes the data, the versions are filled
// in and the file saved as Notepad saves it, and the next release is checked and brought up to
// date.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/path_forms_fixture.h"
#include "platform/utf.h"
#include "support/utf16_file.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::ZlibCrc32Text;

class DataWalk : public PathForms {
 protected:
  std::string Lines(std::initializer_list<std::string> lines) const {
    std::string text;
    for (const std::string& line : lines) text.append(line).append(NativeLineEnd);
    return text;
  }
  std::string Data() const { return testing::ReadWholeFile(folder_.Root() / "data.txt"); }
};

TEST_F(DataWalk, TheFirstUpdateMakesTheDataAndTheNextReleaseAddsOnlyWhatChanged) {
  folder_.Write(u"rel/engine.dll", "engine 1");
  folder_.Write(u"rel/readme.txt", "read me");
  folder_.Write(u"rel/old.dll", "old");
  const std::string end(NativeLineEnd);

  std::vector<testing::ProgramResult> first = RunAll({
      {"{cli} --update data.txt -r rel", 0, "", ""},
      {"{cli} --check data.txt -r rel", 0, "", ""},
  });
  EXPECT_EQ(first[0].status, 0) << first[0].err;
  EXPECT_EQ(first[0].out, Lines({"new: " + Full(u"rel/engine.dll"), "new: " + Full(u"rel/old.dll"),
                                 "new: " + Full(u"rel/readme.txt"),
                                 "0 same, 0 changed, 3 new, 0 not in this run"}));
  EXPECT_EQ(first[1].status, 0) << first[1].out;
  const std::string made = "[engine.dll]" + end + ZlibCrc32Text("engine 1") + "={LOCALVERSION?}" +
                           end + end + "[old.dll]" + end + ZlibCrc32Text("old") +
                           "={LOCALVERSION?}" + end + end + "[readme.txt]" + end +
                           ZlibCrc32Text("read me") + "={LOCALVERSION?}" + end + end;
  ASSERT_EQ(Data(), made);

  // The maker fills in the versions and Notepad saves the file as UTF-16.
  const std::u16string filled = u"[engine.dll]\r\n" + Utf8ToUtf16(ZlibCrc32Text("engine 1")) +
                                u"=1.0\r\n\r\n[old.dll]\r\n" + Utf8ToUtf16(ZlibCrc32Text("old")) +
                                u"=1.0\r\n\r\n[readme.txt]\r\n" +
                                Utf8ToUtf16(ZlibCrc32Text("read me")) + u"=1.0\r\n";
  folder_.Write(u"data.txt", testing::Utf16File(filled));

  // The next release: engine.dll changed, new.dll added, old.dll gone, readme.txt the same.
  folder_.Write(u"rel/engine.dll", "engine 2");
  folder_.Write(u"rel/new.dll", "new");
  std::filesystem::remove(folder_.Root() / "rel/old.dll");
  const std::string report =
      Lines({"changed: " + Full(u"rel/engine.dll"), "new: " + Full(u"rel/new.dll"),
             "not in this run: old.dll", "1 same, 1 changed, 1 new, 1 not in this run"});
  std::vector<testing::ProgramResult> second = RunAll({
      {"{cli} --check data.txt -r rel", 1, "", ""},
      {"{cli} --update data.txt -r rel rel/gone.dll", 1, "", ""},
  });
  EXPECT_EQ(second[0].status, 1);
  EXPECT_EQ(second[0].out, report);
  EXPECT_EQ(second[0].err, "");
  EXPECT_EQ(second[1].status, 1);
  EXPECT_EQ(second[1].err, Message("passed over, no such file: ", Full(u"rel/gone.dll")) +
                               Message("the data file is left as it was: ", Full(u"data.txt")));
  EXPECT_EQ(Data(), testing::Utf16File(filled)) << "a failed update changed the data";

  std::vector<testing::ProgramResult> third = RunAll({
      {"{cli} --update data.txt -r rel", 0, "", ""},
      {"{cli} --check data.txt -r rel", 0, "", ""},
  });
  EXPECT_EQ(third[0].status, 0) << third[0].err;
  EXPECT_EQ(third[0].out, report);
  EXPECT_EQ(third[1].status, 0) << third[1].out;
  EXPECT_EQ(third[1].out,
            Lines({"not in this run: old.dll", "3 same, 0 changed, 0 new, 1 not in this run"}));
  EXPECT_EQ(Data(),
            testing::Utf16File(u"[engine.dll]\r\n" + Utf8ToUtf16(ZlibCrc32Text("engine 1")) +
                               u"=1.0\r\n" + Utf8ToUtf16(ZlibCrc32Text("engine 2")) +
                               u"={LOCALVERSION?}\r\n\r\n[old.dll]\r\n" +
                               Utf8ToUtf16(ZlibCrc32Text("old")) + u"=1.0\r\n\r\n[readme.txt]\r\n" +
                               Utf8ToUtf16(ZlibCrc32Text("read me")) + u"=1.0\r\n[new.dll]\r\n" +
                               Utf8ToUtf16(ZlibCrc32Text("new")) + u"={LOCALVERSION?}\r\n\r\n"));
}

// A build script's release, with no one at the keyboard: each --update writes the release's
// version into the lines it adds, and leaves out the debug symbols and the installer's logs.
TEST_F(DataWalk, ABuildScriptMakesShippableDataForEachReleaseWithNoEdit) {
  folder_.Write(u"dist/engine.dll", "engine 1");
  folder_.Write(u"dist/engine.pdb", "symbols 1");
  folder_.Write(u"dist/readme.txt", "read me");
  folder_.Write(u"dist/logs/setup.log", "log 1");
  folder_.Write(u"dist/sub/plugin.dll", "plugin");
  folder_.Write(u"dist/sub/logs/trace.txt", "trace");
  const std::string end(NativeLineEnd);
  const std::string release =
      R"({cli} --update data.txt --exclude "*.pdb" --exclude logs/ -r dist)";

  std::vector<testing::ProgramResult> first =
      RunAll({{release + " --local-version 2.4.0", 0, "", ""}});
  EXPECT_EQ(first[0].status, 0) << first[0].err;
  EXPECT_EQ(first[0].err, "");

  // The next release: engine.dll changed, with new symbols and logs; new.dll added.
  folder_.Write(u"dist/engine.dll", "engine 2");
  folder_.Write(u"dist/engine.pdb", "symbols 2");
  folder_.Write(u"dist/logs/setup.log", "log 2");
  folder_.Write(u"dist/new.dll", "new");
  std::vector<testing::ProgramResult> second =
      RunAll({{release + " --local-version=2.5.0", 0, "", ""},
              {R"({cli} --check data.txt --exclude "*.pdb" --exclude logs/ -r dist)", 0, "", ""}});
  EXPECT_EQ(second[0].status, 0) << second[0].err;
  EXPECT_EQ(second[0].out,
            Lines({"changed: " + Full(u"dist/engine.dll"), "new: " + Full(u"dist/new.dll"),
                   "2 same, 1 changed, 1 new, 0 not in this run"}));
  EXPECT_EQ(second[1].status, 0) << second[1].out;

  EXPECT_EQ(Data(), "[engine.dll]" + end + ZlibCrc32Text("engine 1") + "=2.4.0" + end +
                        ZlibCrc32Text("engine 2") + "=2.5.0" + end + end + "[readme.txt]" + end +
                        ZlibCrc32Text("read me") + "=2.4.0" + end + end + "[plugin.dll]" + end +
                        ZlibCrc32Text("plugin") + "=2.4.0" + end + end + "[new.dll]" + end +
                        ZlibCrc32Text("new") + "=2.5.0" + end + end);
}

}  // namespace
}  // namespace sumvane
