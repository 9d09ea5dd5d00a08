// A large file cut into ranges after its first read, the ranges read in any order and on any
// thread, and joined into the value of one sequential pass.
#include "core/ranged_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/file_checksum.h"
#include "platform/native_file_system.h"
#include "support/fake_file_system.h"
#include "support/piece.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::Piece;
constexpr std::uint64_t RangeBytes = 2 * Piece + 11;

using testing::RandomText;

// Opens `path`, reads its first piece and cuts the rest; null when it was not cut.
std::unique_ptr<RangedFile> CutAfterFirstPiece(testing::FakeFileSystem& fs,
                                               std::vector<std::uint8_t>& buffer) {
  OpenFile file(fs, u"f");
  Crc32Accumulator head;
  ReadPieces(file, PieceLimits::Reads(1), buffer, head, nullptr);
  return RangedFile::Cut(file, u"f", head, RangeBytes);
}

TEST(RangedFile, IsCutOnlyWhenMoreThanOneRangeIsLeft) {
  const struct {
    std::size_t size;
    std::size_t ranges;  // 0: not cut
  } cases[] = {
      {Piece + RangeBytes, 0},
      {Piece + RangeBytes + 1, 2},
      {Piece + 3 * RangeBytes, 3},
      {Piece + 3 * RangeBytes + 1, 4},
  };
  for (const auto& c : cases) {
    testing::FakeFileSystem fs;
    fs.Add(u"f", std::string(c.size, 'r'));
    std::vector<std::uint8_t> buffer(Piece);
    const auto ranged = CutAfterFirstPiece(fs, buffer);
    EXPECT_EQ(ranged ? ranged->RangeCount() : 0, c.ranges) << c.size;
  }
}

// Each case changes the file after its first read, as a writer working alongside may.
TEST(RangedFile, RangesReadInAnyOrderOnAnyThreadGiveTheValueOfOnePass) {
  const std::string content = testing::RandomText(Piece + 3 * RangeBytes + 100, 11);
  const std::string growth = testing::RandomText(3 * Piece + 5, 12);
  const struct {
    const char* name;
    std::function<void(testing::FakeFileSystem::File&)> change;
    ReadOutcome outcome;
    std::string valued;  // what the value is of
  } cases[] = {
      {"unchanged", nullptr, ReadOutcome::Complete, content},
      // The size told when the file is cut is the one it had before the change.
      {"grown past its ranges",
       [&](auto& f) {
         f.growth = growth;
         f.reportedSize = content.size();
       },
       ReadOutcome::Complete, content + growth},
      {"shrunk into its second range",
       [&](auto& f) {
         f.shrinkTo = Piece + RangeBytes + 7;
         f.reportedSize = content.size();
       },
       ReadOutcome::Complete, content.substr(0, Piece + RangeBytes + 7)},
      {"a bad sector in its third range",
       [&](auto& f) { f.failingOffset = Piece + 2 * RangeBytes + 1; }, ReadOutcome::ReadFailed, ""},
      {"no second handle", [&](auto& f) { f.reopens = false; }, ReadOutcome::ReadFailed, ""},
  };
  for (const auto& c : cases) {
    for (const bool onThreads : {false, true}) {
      testing::FakeFileSystem fs;
      auto& file = fs.Add(u"f", content);
      if (c.change) c.change(file);
      std::vector<std::uint8_t> buffer(Piece);
      const auto ranged = CutAfterFirstPiece(fs, buffer);
      ASSERT_NE(ranged, nullptr) << c.name;
      const auto read = [&](std::size_t range) {
        std::vector<std::uint8_t> own(Piece);
        ranged->ReadRange(range, own, nullptr);
      };
      if (onThreads) {
        std::vector<std::thread> threads;
        for (std::size_t r = 0; r < ranged->RangeCount(); ++r) threads.emplace_back(read, r);
        for (auto& t : threads) t.join();
      } else {
        for (std::size_t r = ranged->RangeCount(); r-- > 0;) read(r);
      }
      std::uint32_t crc = 1;
      EXPECT_EQ(ranged->Finish(buffer, nullptr, crc), c.outcome) << c.name;
      EXPECT_EQ(crc, c.outcome == ReadOutcome::Complete ? testing::ZlibCrc32(c.valued) : 0u)
          << c.name << (onThreads ? " on threads" : " in reverse");
    }
  }
}

// A range whose reading was stopped is no range that ended early: the file has no value, where
// one that took the stop for the file's end would give the value of its first part.
TEST(RangedFile, AStoppedRangeLeavesTheFileWithoutAValue) {
  const std::string content = testing::RandomText(Piece + 3 * RangeBytes, 13);
  for (std::size_t stopped = 0; stopped < 3; ++stopped) {
    for (int stopAt = 1; stopAt <= 2; ++stopAt) {
      SCOPED_TRACE(::testing::Message() << "range " << stopped << ", read " << stopAt);
      testing::FakeFileSystem fs;
      fs.Add(u"f", content);
      std::vector<std::uint8_t> buffer(Piece);
      const auto ranged = CutAfterFirstPiece(fs, buffer);
      ASSERT_TRUE(ranged);
      for (std::size_t i = 0; i < ranged->RangeCount(); ++i) {
        testing::RecordingProgress stop(testing::AtQuestion(stopAt));
        ranged->ReadRange(i, buffer, i == stopped ? &stop : nullptr);
      }
      std::uint32_t crc = 1;
      EXPECT_EQ(ranged->Finish(buffer, nullptr, crc), ReadOutcome::Stopped);
      EXPECT_EQ(crc, 0u);
    }
  }
}

#ifndef _WIN32
// Where readers' descriptors are their own, each range opens the file anew by its path, after
// the reader that cut it has closed its own: a path that names another file by then fails the
// file, as a failed read does, and one that still leads to the same file reads it.
TEST(RangedFile, RangesOpenedByPathReadOnlyTheFileThatWasCut) {
  const std::string content = testing::RandomText(Piece + 3 * RangeBytes + 100, 21);
  const std::string other = testing::RandomText(content.size(), 22);
  const std::string growth = testing::RandomText(Piece + 9, 23);
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path& file)> change;
    ReadOutcome outcome;
    std::string valued;  // what the value is of
  } cases[] = {
      {"untouched", [](const auto&) {}, ReadOutcome::Complete, content},
      {"grown past its ranges",
       [&](const auto& file) { std::ofstream(file, std::ios::binary | std::ios::app) << growth; },
       ReadOutcome::Complete, content + growth},
      {"moved, a link to it in its place",
       [](const auto& file) {
         std::filesystem::rename(file, file.string() + ".moved");
         std::filesystem::create_symlink(file.string() + ".moved", file);
       },
       ReadOutcome::Complete, content},
      {"another file of its size in its place",
       [&](const auto& file) {
         std::ofstream(file.string() + ".new", std::ios::binary) << other;
         std::filesystem::rename(file.string() + ".new", file);
       },
       ReadOutcome::ReadFailed, ""},
      {"removed", [](const auto& file) { std::filesystem::remove(file); }, ReadOutcome::ReadFailed,
       ""},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    NativeFileSystem fs;
    const Path path = folder.Write(u"f", content);
    std::vector<std::uint8_t> buffer(Piece);
    std::unique_ptr<RangedFile> ranged;
    {
      OpenFile file(fs, path);
      Crc32Accumulator head;
      ReadPieces(file, PieceLimits::Reads(1), buffer, head, nullptr);
      ranged = RangedFile::Cut(file, path, head, RangeBytes);
      ASSERT_TRUE(file.IsOpen()) << c.name << ": the file stays with the reader that cut it";
    }
    ASSERT_NE(ranged, nullptr) << c.name;
    c.change(folder.Root() / "f");
    for (std::size_t r = 0; r < ranged->RangeCount(); ++r) ranged->ReadRange(r, buffer, nullptr);
    std::uint32_t crc = 1;
    EXPECT_EQ(ranged->Finish(buffer, nullptr, crc), c.outcome) << c.name;
    EXPECT_EQ(crc, c.outcome == ReadOutcome::Complete ? testing::ZlibCrc32(c.valued) : 0u)
        << c.name;
  }
}
#endif

}  // namespace
}  // namespace sumvane
