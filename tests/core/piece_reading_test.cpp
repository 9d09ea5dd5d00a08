// The one loop that reads files, whole or a range at a time, and the accumulator it reads into.
#include "core/piece_reading.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/file_checksum.h"
#include "support/fake_file_system.h"
#include "support/piece.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::Piece;

TEST(ReadPieces, EndsWhereTheFileOrTheLimitsEndOrAReadFailsOrStops) {
  // Two and a half pieces, so a whole reading takes two full reads and a short one before the end.
  const std::string content = testing::RandomText(2 * Piece + Piece / 2, 7);
  const struct {
    const char* name;
    // Range takes a begin and an end offset, the end excluded: 10 to 10 + Piece + 5 yields Piece +
    // 5 bytes.
    PieceLimits limits;
    std::size_t failingOffset;  // npos: none
    int stopAfter;              // 0: no listener
    PiecesEnd end;
    // Bytes read before a failure or a stop still count. Past the end both are 0, since substr
    // would throw for a begin beyond the content.
    std::size_t begin, length;  // the bytes the value is of
  } cases[] = {
      {"whole", PieceLimits::All(), std::string::npos, 0, PiecesEnd::FileEnded, 0, content.size()},
      {"one read", PieceLimits::Reads(1), std::string::npos, 0, PiecesEnd::LimitReached, 0, Piece},
      {"a range", PieceLimits::Range(10, 10 + Piece + 5), std::string::npos, 0,
       PiecesEnd::LimitReached, 10, Piece + 5},
      {"a range the file ends in", PieceLimits::Range(2 * Piece, 4 * Piece), std::string::npos, 0,
       PiecesEnd::FileEnded, 2 * Piece, Piece / 2},
      {"from an offset", PieceLimits::From(Piece + 1), std::string::npos, 0, PiecesEnd::FileEnded,
       Piece + 1, content.size() - Piece - 1},
      {"past the end", PieceLimits::From(content.size() + 1), std::string::npos, 0,
       PiecesEnd::FileEnded, 0, 0},
      {"a failing second read", PieceLimits::All(), Piece + 3, 0, PiecesEnd::ReadFailed, 0, Piece},
      {"stopped after two reads", PieceLimits::All(), std::string::npos, 2, PiecesEnd::Stopped, 0,
       2 * Piece},
  };
  for (const auto& c : cases) {
    testing::FakeFileSystem fs;
    auto& file = fs.Add(u"f", content);
    // Piece + 3 lies inside the second read, which then adds nothing: the value stays that of the
    // first Piece bytes.
    if (c.failingOffset != std::string::npos) file.failingOffset = c.failingOffset;
    OpenFile open(fs, u"f");
    std::vector<std::uint8_t> buffer(Piece);
    Crc32Accumulator crc;
    // Built for every case but handed over only when stopAfter is not 0; the other cases read with
    // a null listener.
    testing::RecordingProgress stop(testing::AfterReads(c.stopAfter));
    EXPECT_EQ(ReadPieces(open, c.limits, buffer, crc, c.stopAfter ? &stop : nullptr), c.end)
        << c.name;
    EXPECT_EQ(crc.Length(), c.length) << c.name;
    EXPECT_EQ(crc.Value(), testing::ZlibCrc32(std::string_view(content).substr(c.begin, c.length)))
        << c.name;
  }
}

TEST(ReadPieces, AsksEveryReadForAWholePieceAndEndsAtTheFirstEmptyOne) {
  testing::FakeFileSystem fs;
  fs.Add(u"f", std::string(2 * Piece, 'x'));
  OpenFile open(fs, u"f");
  std::vector<std::uint8_t> buffer(Piece);
  Crc32Accumulator crc;
  ReadPieces(open, PieceLimits::All(), buffer, crc, nullptr);
  // The file ends exactly where the second read does, and a full read does not show that. Only the
  // third, which asks for a whole piece and gets nothing, tells the end.
  EXPECT_EQ(fs.readSizes, (std::vector<std::size_t>{Piece, Piece, Piece}));
}

TEST(Crc32Accumulator, JoinedRunsGiveTheValueOfTheWhole) {
  const std::string text = testing::RandomText(100000, 3);
  const auto bytes = [&](std::size_t begin, std::size_t end) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()) + begin, end - begin);
  };
  // The cuts at 0 and at the full size leave one side empty, so joining with an empty run must
  // change neither value nor length.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, text.size()}) {
    Crc32Accumulator first;
    Crc32Accumulator second;
    first.Add(bytes(0, cut));
    second.Add(bytes(cut, text.size()));
    // The order matters: the accumulator joined to holds the earlier bytes, the argument those
    // that follow, and a CRC depends on the order of its bytes.
    first.Join(second);
    EXPECT_EQ(first.Value(), testing::ZlibCrc32(text)) << cut;
    EXPECT_EQ(first.Length(), text.size()) << cut;
  }
  EXPECT_EQ(Crc32Accumulator().Value(), 0u) << "nothing added: the value of an empty file";
}

}  // namespace
}  // namespace sumvane
