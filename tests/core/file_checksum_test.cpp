/*
 * Checks ReadFileCrc32 on real files for its values and on a fake file system for its reads,
 * failures and closed handles. The function reads pieces of one fixed size until a read delivers
 * nothing, and reports through its return value whether the file was read to that point. The
 * checksum comes back through the reference argument, which is set to zero when the file could not
 * be opened or a read failed.
 */
#include "core/file_checksum.h"

#include <gtest/gtest.h>

#include "platform/native_file_system.h"
#include "support/fake_file_system.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::ZlibCrc32;

// Goes through iterators rather than a C string, so zero bytes in the random data do not end the
// text early.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(ReadFileCrc32, RealFilesGetTheirStandardChecksum) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const struct {
    std::u16string name;
    std::string content;
  } cases[] = {
      {u"empty.bin", ""},
      {u"abc.txt", "abc"},
      {u"three-reads.bin", AsText(testing::RandomBytes(3 * ReadBufferSize, 1))},
      {u"one-over.bin", AsText(testing::RandomBytes(3 * ReadBufferSize + 1, 2))},
      {u"Árvíztűrő tükörfúrógép ĳ 日本語 😀.txt", "non-ASCII name"},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a call that left crc unwritten would show, even
    // for the empty file, whose checksum is 0.
    std::uint32_t crc = 12345;
    EXPECT_EQ(ReadFileCrc32(fs, folder.Write(c.name, c.content), crc), ReadOutcome::Complete);
    EXPECT_EQ(crc, ZlibCrc32(c.content)) << c.content.size() << " bytes";
  }
  std::uint32_t crc;
  // Reads again the file that the loop wrote, this time against a fixed number instead of zlib's
  // answer.
  ReadFileCrc32(fs, folder.PathOf(u"abc.txt"), crc);
  EXPECT_EQ(crc, 891568578u);
}

TEST(ReadFileCrc32, ASizeThatIsAMultipleOfTheBufferEndsWithOneEmptyRead) {
  testing::FakeFileSystem fs;
  const std::string content = AsText(testing::RandomBytes(2 * ReadBufferSize, 5));
  fs.Add(u"f", content);
  std::uint32_t crc;
  EXPECT_EQ(ReadFileCrc32(fs, u"f", crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, ZlibCrc32(content));
  // Two full reads and the empty one that ends the file: a full buffer alone does not tell that
  // nothing follows.
  EXPECT_EQ(fs.readCalls, 3);
  EXPECT_EQ(fs.OpenHandles(), 0u);
}

// The buffer is 65,521 bytes, not 64 KiB: the number is written here, not taken from the code.
TEST(ReadFileCrc32, AsksForEveryReadInPiecesOfExactly65521Bytes) {
  // A short read does not end the file either: 65520 bytes take one short read and one empty one,
  // and 65522 bytes take a full one, one of a single byte and an empty one.
  const struct {
    std::size_t size;
    std::size_t reads;  // the last one delivers nothing
  } cases[] = {{0, 1}, {65520, 2}, {65521, 2}, {65522, 3}, {131042, 3}, {131043, 4}};
  for (const auto& c : cases) {
    testing::FakeFileSystem fs;
    const std::string content = AsText(testing::RandomBytes(c.size, 6));
    fs.Add(u"f", content);
    std::uint32_t crc;
    EXPECT_EQ(ReadFileCrc32(fs, u"f", crc), ReadOutcome::Complete);
    EXPECT_EQ(crc, ZlibCrc32(content));
    EXPECT_EQ(fs.readSizes, std::vector<std::size_t>(c.reads, 65521)) << c.size << " bytes";
  }
}

TEST(ReadFileCrc32, AFileThatCannotBeOpenedGetsZeroAndTheNextIsUnaffected) {
  testing::FakeFileSystem fs;
  fs.Add(u"locked", "content").opens = false;
  fs.Add(u"next", "abc");
  std::uint32_t crc = 1;
  EXPECT_EQ(ReadFileCrc32(fs, u"locked", crc), ReadOutcome::CouldNotOpen);
  EXPECT_EQ(crc, 0u);
  EXPECT_EQ(ReadFileCrc32(fs, u"missing", crc), ReadOutcome::CouldNotOpen);
  EXPECT_EQ(crc, 0u);
  EXPECT_EQ(ReadFileCrc32(fs, u"next", crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, 891568578u);
}

TEST(ReadFileCrc32, AReadThatFailsEndsTheFileAtOnceWithZero) {
  // The file holds five full buffers, so the failure always comes with data still to read. After
  // one or two good reads a partial checksum exists, and it must be given up for zero.
  for (const int goodReads : {0, 1, 2}) {
    testing::FakeFileSystem fs;
    fs.Add(u"failing", AsText(testing::RandomBytes(5 * ReadBufferSize, 9))).readsBeforeFailure =
        goodReads;
    std::uint32_t crc = 1;
    EXPECT_EQ(ReadFileCrc32(fs, u"failing", crc), ReadOutcome::ReadFailed);
    EXPECT_EQ(crc, 0u);
    EXPECT_EQ(fs.readCalls, goodReads + 1) << "a failed read must not be repeated";
    EXPECT_EQ(fs.OpenHandles(), 0u) << "the file must be closed";
  }
}

TEST(ReadFileCrc32, AFileThatGrowsWhileReadIsReadToTheFirstEmptyRead) {
  testing::FakeFileSystem fs;
  // Must be a reference: growth set on a copy would never reach the file that is read.
  auto& file = fs.Add(u"growing", AsText(testing::RandomBytes(ReadBufferSize + 10, 4)));
  file.growth = "appended meanwhile";
  // Joined before the read, so the expected text does not depend on what the fake does to the file
  // meanwhile.
  const std::string whole = file.content + file.growth;
  std::uint32_t crc;
  EXPECT_EQ(ReadFileCrc32(fs, u"growing", crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, ZlibCrc32(whole));
}

}  // namespace
}  // namespace sumvane
