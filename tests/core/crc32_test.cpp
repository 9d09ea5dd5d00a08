/*
 * Checks the CRC-32 table, the choice of a kernel and each available kernel by itself. Kernels
 * take and return the running state, not the finished checksum, so a result can be fed back in
 * with the next bytes; the finished value is that state inverted. Fixed numbers cover short known
 * texts, and zlib gives the expected state for random data. The parameterised tests run for the
 * kernels the program lists, so a separate test compares that list with the processor.
 */
#include "core/crc32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/crc32_kernels.h"
#include "core/crc32_table.h"
#include "support/guarded_buffer.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using testing::ZlibUpdate;

TEST(Crc32Table, HoldsTheReflectedTableOfTheStandardPolynomial) {
  EXPECT_EQ(CRC32Table[0], 0u);
  EXPECT_EQ(CRC32Table[1], 0x77073096u);
  // Entry 128 is the reflected polynomial itself: seven shifts bring its single bit down to 1, and
  // the eighth shifts it out and applies the polynomial.
  EXPECT_EQ(CRC32Table[128], 0xEDB88320u);
  EXPECT_EQ(CRC32Table[255], 0x2D02EF8Du);
}

TEST(Crc32, TheChosenKernelGivesTheKnownValues) {
  EXPECT_EQ(Crc32Of(Bytes("")), 0u);
  EXPECT_EQ(Crc32Of(Bytes("abc")), 891568578u);
  EXPECT_EQ(Crc32Of(Bytes("123456789")), 0xCBF43926u);
}

// The kernels this processor and its operating system allow, slowest first, from the
// compiler's own reading of CPUID and XGETBV (libgcc), apart from the program's.
std::vector<std::string_view> KernelsThisProcessorRuns() {
  std::vector<std::string_view> names = {"bytewise", "slicing16"};
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1")) {
    names.push_back("pclmul");
    // Nested because vpclmul512 is expected only where pclmul is too; the names must stand in the
    // program's order, since the lists are compared element by element.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq")) {
      names.push_back("vpclmul512");
    }
  }
#endif
  return names;
}

TEST(Crc32Dispatch, OffersEveryKernelThisProcessorRunsAndChoosesTheFastest) {
  std::vector<std::string_view> offered;
  for (const Crc32Kernel& kernel : AvailableCrc32Kernels()) offered.push_back(kernel.name);
  const std::vector<std::string_view> expected = KernelsThisProcessorRuns();
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(ChosenCrc32Kernel().name, expected.back());
}

std::vector<std::string_view> AvailableKernelNames() {
  std::vector<std::string_view> names;
  for (const Crc32Kernel& kernel : AvailableCrc32Kernels()) names.push_back(kernel.name);
  return names;
}

// Every kernel this processor runs; the test above holds that list to the processor's own.
class Crc32KernelTest : public ::testing::TestWithParam<std::string_view> {
 protected:
  void SetUp() override {
    for (const Crc32Kernel& kernel : AvailableCrc32Kernels()) {
      if (kernel.name == GetParam()) update_ = kernel.update;
    }
    // A name that matches no kernel leaves update_ null; the fatal assertion then keeps the test
    // body from calling through it.
    ASSERT_NE(update_, nullptr);
  }

  // Inverts the final state: for no bytes the start value 0xFFFFFFFF comes back unchanged and
  // gives 0.
  std::uint32_t Checksum(std::span<const std::uint8_t> bytes) const {
    return ~update_(Crc32Start, bytes);
  }

  Crc32UpdateFunction update_ = nullptr;
};

TEST_P(Crc32KernelTest, KnownValues) {
  // Long cases reach every folding stage: 256-byte blocks, 64-byte blocks, 16-byte blocks
  // and a table tail.
  const std::string long1000(1000, 'a');
  // 1000 bytes are 3 blocks of 256, 3 of 64, 2 of 16 and a tail of 8; 4099 bytes are 16 blocks of
  // 256 and a tail of 3, with nothing for the sizes between.
  const std::string long4099(4099, '\xFF');
  const struct {
    std::string_view text;
    std::uint32_t crc;
  } cases[] = {
      {"", 0},
      {"a", 0xE8B7BE43},
      {"abc", 891568578},
      {"123456789", 0xCBF43926},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339},
      {long1000, 0x9A38DA03},
      {long4099, 0xB4D212AA},
  };
  for (const auto& c : cases) EXPECT_EQ(Checksum(Bytes(c.text)), c.crc) << c.text.size();
}

// Lengths biased small, where kernels switch paths, then large ones; random starting values;
// every buffer ends at an inaccessible page, which also varies its alignment with its length.
TEST_P(Crc32KernelTest, AgreesWithZlibAndTheTableOverLengthsAndAlignments) {
  const auto pool = testing::RandomBytes(1 << 18, 7);
  std::mt19937 random(11);
  for (std::size_t round = 0; round < 1000; ++round) {
    // Rounds 0 to 600 take each length from 0 to 600 once; later ones draw up to the whole pool,
    // which the + 1 makes reachable.
    const std::size_t length = round <= 600 ? round : random() % (pool.size() + 1);
    // Keeps start + length within the pool: at full length the divisor is 1 and start is 0.
    const std::size_t start = random() % (pool.size() - length + 1);
    const testing::GuardedBuffer buffer(length);
    std::copy_n(pool.begin() + static_cast<std::ptrdiff_t>(start), length, buffer.Bytes().data());
    const std::span<const std::uint8_t> bytes = buffer.Bytes();
    // Odd rounds start from a random state, as when a kernel continues after an earlier piece.
    const std::uint32_t value = round % 2 == 0 ? Crc32Start : static_cast<std::uint32_t>(random());

    const std::uint32_t expected = ZlibUpdate(value, bytes);
    ASSERT_EQ(update_(value, bytes), expected) << "length " << length;
    ASSERT_EQ(Crc32UpdateBytewise(value, bytes), expected) << "length " << length;
  }
}

// The same data at every alignment within a cache line.
TEST_P(Crc32KernelTest, AnyAlignmentGivesTheSameValue) {
  const auto data = testing::RandomBytes(5000, 13);
  const std::uint32_t expected = ZlibUpdate(Crc32Start, data);
  // The 64 spare bytes make room for the shift: at misalign 63 the data ends after byte 5063 of
  // 5064.
  const testing::GuardedBuffer buffer(data.size() + 64);
  for (std::size_t misalign = 0; misalign < 64; ++misalign) {
    std::copy(data.begin(), data.end(), buffer.Bytes().data() + misalign);
    EXPECT_EQ(update_(Crc32Start, buffer.Bytes().subspan(misalign, data.size())), expected)
        << "misalign " << misalign;
  }
}

TEST_P(Crc32KernelTest, SplittingTheInputAnywhereGivesTheSameValue) {
  const auto small = testing::RandomBytes(1100, 3);
  const std::span<const std::uint8_t> all(small);
  const std::uint32_t whole = ZlibUpdate(Crc32Start, all);
  // Both ends are included, so there one of the two calls gets no bytes and must hand the state on
  // unchanged.
  for (std::size_t cut = 0; cut <= all.size(); ++cut) {
    ASSERT_EQ(update_(update_(Crc32Start, all.first(cut)), all.subspan(cut)), whole)
        << "cut at " << cut;
  }

  const auto large = testing::RandomBytes(200000, 5);
  const std::span<const std::uint8_t> big(large);
  // Cuts on both sides of a 256-byte block, at one and two times 65521 bytes, and one byte before
  // the end.
  for (const std::size_t cut : {255u, 256u, 257u, 65521u, 131042u, 199999u}) {
    EXPECT_EQ(update_(update_(Crc32Start, big.first(cut)), big.subspan(cut)),
              ZlibUpdate(Crc32Start, big))
        << "cut at " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, Crc32KernelTest, ::testing::ValuesIn(AvailableKernelNames()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace sumvane
