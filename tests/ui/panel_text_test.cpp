#include "ui/panel_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace sumvane {
namespace {

constexpr std::uint64_t KB = 1024;
constexpr std::uint64_t MB = 1024 * KB;
constexpr std::uint64_t GB = 1024 * MB;

RunPosition At(std::size_t file, std::size_t files, std::uint64_t read = 0,
               std::optional<std::uint64_t> size = std::nullopt) {
  return {.file = file, .files = files, .read = read, .size = size};
}

TEST(RunningText, SaysWhichFileAndHowMuchOfALongOneIsRead) {
  const struct {
    RunPosition position;
    std::wstring text;
  } cases[] = {
      {At(3, 12), L"   File 3 of 12. Esc stops."},
      {At(123456, 200000), L"   File 123,456 of 200,000. Esc stops."},
      {At(1, 1, 15 * GB / 10, 40 * GB), L"   File 1 of 1: 1.5 of 40.0 GB read. Esc stops."},
      // Tenths are cut: a file is never shown whole before it is.
      {At(2, 9, 40 * GB - 1, 40 * GB), L"   File 2 of 9: 39.9 of 40.0 GB read. Esc stops."},
      {At(1, 2, 300 * KB, 2 * MB + MB / 2), L"   File 1 of 2: 0.2 of 2.5 MB read. Esc stops."},
      {At(1, 2, 64 * KB, 1000 * KB), L"   File 1 of 2: 64 of 1000 KB read. Esc stops."},
      // Each unit from exactly one of it on.
      {At(1, 1, GB / 2, GB), L"   File 1 of 1: 0.5 of 1.0 GB read. Esc stops."},
      {At(1, 1, GB - 1, GB - 1), L"   File 1 of 1: 1023.9 of 1023.9 MB read. Esc stops."},
      {At(1, 1, MB / 2, MB), L"   File 1 of 1: 0.5 of 1.0 MB read. Esc stops."},
      {At(1, 1, MB - 1, MB - 1), L"   File 1 of 1: 1023 of 1023 KB read. Esc stops."},
      {At(2, 2, GB), L"   File 2 of 2: 1.0 GB read. Esc stops."},
      {At(2, 2, MB), L"   File 2 of 2: 1.0 MB read. Esc stops."},
      // A size the system would not tell: what was read, in its own unit.
      {At(4, 4, 3 * GB + GB / 4), L"   File 4 of 4: 3.2 GB read. Esc stops."},
      // A file that was told to be empty, yet is read: its bytes all the same.
      {At(1, 1, 2 * MB, 0), L"   File 1 of 1: 2.0 MB read. Esc stops."},
  };
  for (const auto& c : cases) EXPECT_EQ(RunningText(c.position), c.text);
}

TEST(StoppedText, SaysHowManyOfTheFilesWereDone) {
  EXPECT_EQ(StoppedText(2, 5), L"   Stopped: 2 of 5 files done.");
  EXPECT_EQ(StoppedText(0, 1), L"   Stopped: 0 of 1 file done.");
  EXPECT_EQ(StoppedText(1999, 200000), L"   Stopped: 1,999 of 200,000 files done.");
}

TEST(DropHint, BeginsWithThreeSpaces) {
  EXPECT_EQ(std::wstring(DropHint),
            L"   You can simply drop the files here or just click on Browse...");
}

}  // namespace
}  // namespace sumvane
