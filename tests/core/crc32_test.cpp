#include "core/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <string_view>

#include "core/crc32_table.h"
#include "support/temp_folder.h"

namespace sumvane {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::uint32_t Zlib(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

TEST(Crc32Table, HoldsTheReflectedTableOfTheStandardPolynomial) {
  EXPECT_EQ(CRC32Table[0], 0u);
  EXPECT_EQ(CRC32Table[1], 0x77073096u);
  EXPECT_EQ(CRC32Table[128], 0xEDB88320u);
  EXPECT_EQ(CRC32Table[255], 0x2D02EF8Du);
}

TEST(Crc32, KnownValues) {
  const struct {
    std::string_view text;
    std::uint32_t crc;
  } cases[] = {
      {"", 0},
      {"abc", 891568578},
      {"123456789", 0xCBF43926},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Crc32Of(Bytes(c.text)), c.crc) << c.text;
    EXPECT_EQ(~Crc32UpdateBytewise(Crc32Start, Bytes(c.text)), c.crc) << c.text;
  }
}

// Lengths biased small, where kernels switch paths, plus random offsets, with every buffer
// ending exactly where its allocation ends so that an over-read is caught by the sanitizers.
TEST(Crc32, AgreesWithZlibOverLengthsAndOffsets) {
  const auto pool = testing::RandomBytes(1 << 18, 7);
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t length = round < 600      ? static_cast<std::size_t>(round)
                               : round % 3 == 0 ? random() % (1 << 18)
                                                : random() % 4096;
    const std::size_t start = random() % (pool.size() - length + 1);
    auto exact = std::make_unique<std::uint8_t[]>(length);
    std::copy_n(pool.begin() + static_cast<std::ptrdiff_t>(start), length, exact.get());
    const std::span<const std::uint8_t> bytes(exact.get(), length);
    ASSERT_EQ(Crc32Of(bytes), Zlib(bytes)) << "length " << length;
  }
}

TEST(Crc32, SplittingTheInputAnywhereGivesTheSameValue) {
  const auto bytes = testing::RandomBytes(200000, 3);
  const std::span<const std::uint8_t> all(bytes);
  for (const std::size_t cut : {0u, 1u, 15u, 16u, 63u, 64u, 65521u, 199999u, 200000u}) {
    const std::uint32_t value =
        Crc32Update(Crc32Update(Crc32Start, all.first(cut)), all.subspan(cut));
    EXPECT_EQ(~value, Zlib(all)) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace sumvane
