// The tool only reads: a drop and a copy on the real window leave every dropped file as it
// was and create no file beside the program or in its current folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"
#include "ui/window/window_fixture.h"

namespace sumvane {
namespace {

// Name, size, creation and last write time of every entry below `root`.
using Snapshot = std::map<std::wstring, std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>>;

std::uint64_t Ticks(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

Snapshot Take(const std::filesystem::path& root, bool recursive) {
  Snapshot snapshot;
  const auto add = [&](const std::filesystem::path& entry) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(entry.c_str(), GetFileExInfoStandard, &data);
    snapshot[entry.wstring()] = {(std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
                                 Ticks(data.ftCreationTime), Ticks(data.ftLastWriteTime)};
  };
  if (recursive) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) add(entry);
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(root)) add(entry);
  }
  return snapshot;
}

std::filesystem::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

using TheWindowWritesNothing = testing::WindowTest;

TEST_F(TheWindowWritesNothing, ClipboardADropAndACopyChangeNoDroppedFileAndCreateNoFile) {
  testing::TempFolder folder;
  const Path a = folder.Write(u"a.txt", "abc");
  const Path b = folder.Write(u"B.bin", testing::RandomBytes(70000, 3));
  const Path empty = folder.Write(u"empty", "");
  folder.Write(u"sub\\inside.txt", "not searched");
  // Times a write would move: well in the past, so that a change cannot hide in the clock's step.
  for (const Path& file : {a, b, empty}) {
    const HANDLE handle = CreateFileW(WideCString(file), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    const FILETIME past{0x5F5E1000, 0x01D00000};
    SetFileTime(handle, &past, &past, &past);
    CloseHandle(handle);
  }
  const Snapshot droppedBefore = Take(folder.Root(), true);
  const Snapshot besideBefore = Take(ProgramFolder(), false);
  const Snapshot currentBefore = Take(std::filesystem::current_path(), false);

  Drop({b, folder.PathOf(u"sub"), a, empty});
  Click(Form().btn_CopyToClipbrd);

  const std::u16string text = Text();
  EXPECT_NE(text.find(u"[a.txt]\r\n891568578={LOCALVERSION?}"), std::u16string::npos);
  EXPECT_NE(text.find(u"[empty]\r\n0={LOCALVERSION?}"), std::u16string::npos);
  EXPECT_EQ(Take(folder.Root(), true), droppedBefore);
  EXPECT_EQ(Take(ProgramFolder(), false), besideBefore);
  EXPECT_EQ(Take(std::filesystem::current_path(), false), currentBefore);
}

}  // namespace
}  // namespace sumvane
