#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

class DropTest : public WindowTest {
 protected:
  TempFolder folder_;
};

TEST_F(DropTest, DroppedFilesComeOutSortedWhateverTheShellsOrder) {
  const Path c = folder_.Write(u"c.txt", "ccc");
  const Path a = folder_.Write(u"A.txt", "abc");
  const Path b = folder_.Write(u"b.txt", "");
  Drop({c, a, b});
  EXPECT_EQ(Text(), ExpectedBlock(u"A.txt", "abc") + ExpectedBlock(u"b.txt", "") +
                        ExpectedBlock(u"c.txt", "ccc"));
  EXPECT_EQ(Text().substr(0, 38), u"[A.txt]\r\n891568578={LOCALVERSION?}\r\n\r\n");
  EXPECT_TRUE(notifier_.warnings.empty());
}

// A handle whose block is not of the shell's shape, here with its names beginning inside the
// header, is read through the shell's calls, and gives what they give: a name made of the
// header's last field, which names no file, then the dropped files.
TEST_F(DropTest, ADropOfAnotherShapeGivesWhatTheShellsCallsGive) {
  const Path a = folder_.Write(u"a.txt", "abc");
  const Path b = folder_.Write(u"b.txt", "b");
  const HDROP drop = MakeDropHandle(DropBlockBytes({.names = {b, a}, .pFiles = 16}));
  ASSERT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 3u);
  SendMessageW(Form().Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  EXPECT_EQ(Text(), ExpectedBlock(u"a.txt", "abc") + ExpectedBlock(u"b.txt", "b"));
}

TEST_F(DropTest, FoldersAndVanishedNamesArePassedOver) {
  const Path one = folder_.Write(u"one.bin", "1");
  const Path two = folder_.Write(u"two.bin", "22");
  const Path sub = folder_.Write(u"sub\\inner.bin", "x");
  Drop({folder_.PathOf(u"sub"), two, folder_.PathOf(u"gone.bin"), one});
  EXPECT_EQ(Text(), ExpectedBlock(u"one.bin", "1") + ExpectedBlock(u"two.bin", "22"))
      << "a folder's contents are not searched";
  ASSERT_NE(Form().PendingFiles(), nullptr);
  EXPECT_EQ(Form().PendingFiles()->size(), 2u);

  Drop({folder_.PathOf(u"sub")});
  EXPECT_EQ(Text(), ExpectedBlock(u"one.bin", "1") + ExpectedBlock(u"two.bin", "22"));
  EXPECT_EQ(Form().PendingFiles()->size(), 0u) << "the drop replaced the pending files";
  static_cast<void>(sub);
}

TEST_F(DropTest, TheSameDropTwiceAppendsItsBlocksTwiceBelowTheUsersText) {
  const Path x = folder_.Write(u"x.dat", "x");
  const Path y = folder_.Write(u"y.dat", "yy");
  SetText(u"my note");
  Drop({y, x, y});
  Drop({x, y});
  const std::u16string xBlock = ExpectedBlock(u"x.dat", "x");
  const std::u16string yBlock = ExpectedBlock(u"y.dat", "yy");
  // The user's last line had no line break: the first block's empty line ends it instead.
  EXPECT_EQ(Text(),
            u"my note\r\n" + xBlock.substr(0, xBlock.size() - 2) + yBlock + xBlock + yBlock);
}

// Whatever the edit control takes for a line break, only a final CR LF lets a line follow
// directly; a lone LF or CR is text the first line break goes after.
TEST_F(DropTest, TheBlockFollowsTheTextByTheAppendRuleWhateverItEndsIn) {
  const Path x = folder_.Write(u"x.dat", "x");
  const std::u16string crcLine = u"2363233923={LOCALVERSION?}";  // zlib's value for "x"
  const struct {
    std::u16string before;
    std::u16string after;
  } cases[] = {
      {u"", u"[x.dat]\r\n" + crcLine + u"\r\n\r\n"},
      {u"note", u"note\r\n[x.dat]\r\n" + crcLine + u"\r\n"},
      {u"note\r\n", u"note\r\n[x.dat]\r\n" + crcLine + u"\r\n\r\n"},
      {u"note\n", u"note\n\r\n[x.dat]\r\n" + crcLine + u"\r\n"},
      {u"note\r", u"note\r\r\n[x.dat]\r\n" + crcLine + u"\r\n"},
  };
  for (const auto& c : cases) {
    SetText(c.before);
    ASSERT_EQ(Text(), c.before);
    Drop({x});
    EXPECT_EQ(Text(), c.after) << "before: " << ::testing::PrintToString(c.before);
  }
}

// The shell hands over names of any length; a cut name must never reach the report.
TEST_F(DropTest, APathOfThreeHundredCharactersGetsItsBlock) {
  std::wstring folder = L"\\\\?\\" + folder_.Root().wstring();
  std::vector<std::wstring> made;
  while (folder.size() < 300) {
    folder += L"\\" + std::wstring(100, L'd');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
    made.push_back(folder);
  }
  const std::wstring file = folder + L"\\long name.txt";
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(handle, "long", 4, &written, nullptr);
  CloseHandle(handle);

  const Path dropped(file.begin() + 4, file.end());
  ASSERT_GE(dropped.size(), 300u);
  Drop({dropped});
  EXPECT_EQ(Text(), ExpectedBlock(u"long name.txt", "long"));

  DeleteFileW(file.c_str());
  for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}

// A log file that a running program holds open for writing, letting others read and write it,
// is read for its true checksum.
TEST_F(DropTest, AFileAnotherProgramIsWritingGetsItsTrueChecksum) {
  const Path log = folder_.Write(u"app.log", "line one\r\n");
  const HANDLE writer =
      CreateFileW(WideCString(log), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  Drop({log});
  CloseHandle(writer);
  EXPECT_EQ(Text(), ExpectedBlock(u"app.log", "line one\r\n"));
  EXPECT_TRUE(notifier_.warnings.empty());
}

// Far beyond the 32,767 characters an edit control holds by default (about 700 blocks).
TEST_F(DropTest, FiveThousandFilesAllGetTheirBlocks) {
  constexpr int Count = 5000;
  const auto nameOf = [](int i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%04d.txt", i);
    return std::u16string(name, name + std::strlen(name));
  };
  // Five hundred to a folder, in the order of their names: Wine looks through all of a folder's
  // names for each file made in it, which made one folder of 5000 take minutes emulated.
  const auto folderOf = [](int i) { return u"d" + std::u16string(1, u'0' + i / 500) + u"\\"; };
  std::vector<Path> paths;
  for (int i = Count - 1; i >= 0; --i) {
    paths.push_back(folder_.Write(folderOf(i) + nameOf(i), Utf16ToUtf8(nameOf(i))));
  }
  std::u16string expected;
  for (int i = 0; i < Count; ++i) expected += ExpectedBlock(nameOf(i), Utf16ToUtf8(nameOf(i)));
  Drop(paths);
  ASSERT_EQ(Text().size(), expected.size());
  EXPECT_TRUE(Text() == expected);
}

}  // namespace
}  // namespace sumvane::testing
