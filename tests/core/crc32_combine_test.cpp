/*
 * Holds Crc32Combine to zlib twice over: as plain arithmetic on chosen values and lengths, then on
 * the checksums of real text cut into two pieces.
 */
#include "core/crc32_combine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

using testing::ZlibCrc32;

using testing::ZlibCombine;

using testing::RandomText;

TEST(Crc32Combine, AgreesWithZlibOverEveryLength) {
  // The last length needs more than 32 bits: cut to 32 it would be taken for 5. Zero stands for an
  // empty second piece.
  const std::uint64_t lengths[] = {0, 1, 15, 16, 65521, (std::uint64_t{1} << 32) + 5};
  const std::uint32_t values[] = {0, 1, 0x80000000, 0xFFFFFFFF, 0x352441C2, 0xCBF43926};
  for (const std::uint64_t length : lengths) {
    for (const std::uint32_t first : values) {
      for (const std::uint32_t second : values) {
        EXPECT_EQ(Crc32Combine(first, second, length), ZlibCombine(first, second, length))
            << first << " " << second << " " << length;
      }
    }
  }
}

TEST(Crc32Combine, JoinsTheValuesOfTwoPiecesIntoTheValueOfTheWhole) {
  for (const std::size_t firstLength : {0, 1, 16, 1000}) {
    for (const std::size_t secondLength : {0, 1, 15, 16, 65521}) {
      const std::string first = testing::RandomText(firstLength, 11);
      const std::string second = testing::RandomText(secondLength, 12);
      // The length passed is that of the second piece alone, in bytes.
      EXPECT_EQ(Crc32Combine(ZlibCrc32(first), ZlibCrc32(second), secondLength),
                ZlibCrc32(first + second))
          << firstLength << " + " << secondLength;
    }
  }
}

}  // namespace
}  // namespace sumvane
