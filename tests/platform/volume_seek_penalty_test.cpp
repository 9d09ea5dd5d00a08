/*
 * Checks how a path's volume and that volume's reply become one SeekPenalty value. A fake supplies
 * both replies, so the mapping is tested without depending on the disk; the Win32 calls are then
 * run on a temporary file, and the file system's result is compared with theirs.
 */
#include "platform/win32/volume_seek_penalty.h"

#include <gtest/gtest.h>

#include <iostream>

#include "platform/native_file_system.h"
#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"

namespace sumvane {
namespace {

// A volume that answers as told, and records what it was asked.
class FakeVolumeCalls final : public VolumeSeekPenaltyCalls {
 public:
  std::optional<std::wstring> volume;
  std::optional<bool> incurs;
  // Mutable because the const IncursSeekPenalty writes it.
  mutable std::wstring asked;
  std::optional<std::wstring> VolumeOf(const wchar_t*) const override { return volume; }
  std::optional<bool> IncursSeekPenalty(const std::wstring& name) const override {
    asked = name;
    return incurs;
  }
};

TEST(VolumeSeekPenalty, TheVolumesAnswerOrNothingKnown) {
  const std::wstring volume = L"\\\\?\\Volume{0f0e0d0c-0b0a-0908-0706-050403020100}\\";
  const struct {
    std::optional<std::wstring> volume;
    // The case without a volume still sets this to true, so taking the reply regardless would give
    // Incurred where Unknown is expected.
    std::optional<bool> incurs;
    SeekPenalty expected;
    const char* what;
  } cases[] = {
      {volume, true, SeekPenalty::Incurred, "a spinning disk"},
      {volume, false, SeekPenalty::None, "a solid-state disk"},
      {volume, std::nullopt, SeekPenalty::Unknown, "a disk that does not answer"},
      {std::nullopt, true, SeekPenalty::Unknown, "a share: no volume of this machine"},
  };
  for (const auto& c : cases) {
    FakeVolumeCalls calls;
    calls.volume = c.volume;
    calls.incurs = c.incurs;
    // The fake ignores this path; only the two preset replies decide the result.
    EXPECT_EQ(SeekPenaltyOf(calls, L"C:\\files\\a.txt"), c.expected) << c.what;
    // Without a volume there is no name to compare, so `asked` is left unchecked.
    if (c.volume) {
      EXPECT_EQ(calls.asked, *c.volume) << c.what;
    }
  }
}

// The real question, once, on the disk of the temporary folder: it answers, and says what.
TEST(VolumeSeekPenalty, TheRealQueryAnswersForAFileHere) {
  testing::TempFolder folder;
  const Path file = folder.Write(u"here.txt", "x");
  const Win32VolumeSeekPenaltyCalls calls;
  const std::optional<std::wstring> volume = calls.VolumeOf(WideCString(file));
  std::wcout << L"The volume of " << AsWide(file) << L": "
             << (volume ? *volume : std::wstring(L"none")) << L"\n";
  if (volume) {
    const std::optional<bool> incurs = calls.IncursSeekPenalty(*volume);
    std::wcout << L"It says: "
               << (!incurs   ? L"nothing"
                   : *incurs ? L"a seek penalty"
                             : L"no seek penalty")
               << L"\n";
  }
  NativeFileSystem fs;
  // Both sides query the same file, so this expects agreement, not a particular kind of disk.
  EXPECT_EQ(fs.SeekPenaltyOf(file), SeekPenaltyOf(calls, WideCString(file)));
}

}  // namespace
}  // namespace sumvane
