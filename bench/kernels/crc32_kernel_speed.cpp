// GiB per second of every CRC-32 kernel this processor runs, over one buffer of one read
// (65,521 bytes) checksummed again and again: the median and the best of several rounds.
//   build/linux/bench/kernels/crc32_kernel_speed [rounds]
//   cmake/wine-run build/win32/bench/kernels/crc32_kernel_speed.exe [rounds]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "core/crc32_kernels.h"
#include "core/file_checksum.h"

namespace {

using Clock = std::chrono::steady_clock;

// The bytes of a round, in 64 bits on every face: size_t is 32 bits in the i686 build, where a
// round at 16 GiB/s passes 4 GiB, and a count in it printed the true speed less a multiple of
// 16 GiB/s.
using ByteCount = std::uint64_t;
// Far past any kernel and any round: an hour at 1 TiB/s.
constexpr double MostBytesOfARound = 3600.0 * 1024 * 1024 * 1024 * 1024;
static_assert(static_cast<double>(std::numeric_limits<ByteCount>::max()) > MostBytesOfARound,
              "the byte count of a round must not wrap");

// One round: as many passes as fit in about a quarter of a second, the value chained from
// pass to pass so that none can be skipped.
double GibPerSecond(sumvane::Crc32UpdateFunction update, std::span<const std::uint8_t> buffer,
                    std::uint32_t& value) {
  const auto start = Clock::now();
  ByteCount bytes = 0;
  Clock::duration elapsed{};
  do {
    for (int i = 0; i < 64; ++i) value = update(value, buffer);
    bytes += ByteCount{64} * buffer.size();
    elapsed = Clock::now() - start;
  } while (elapsed < std::chrono::milliseconds(250));
  const double seconds = std::chrono::duration<double>(elapsed).count();
  return static_cast<double>(bytes) / seconds / (1024.0 * 1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::vector<std::uint8_t> buffer(sumvane::ReadBufferSize);
  std::mt19937 random(1);
  for (auto& byte : buffer) byte = static_cast<std::uint8_t>(random());

  std::printf("%-12s %10s %10s   (GiB/s, %d rounds of %zu-byte buffers, %zu-bit build)\n", "kernel",
              "median", "best", rounds, buffer.size(), sizeof(void*) * 8);
  std::uint32_t value = 0xFFFFFFFF;
  for (const sumvane::Crc32Kernel& kernel : sumvane::AvailableCrc32Kernels()) {
    std::vector<double> speeds;
    for (int round = 0; round < rounds; ++round) {
      speeds.push_back(GibPerSecond(kernel.update, buffer, value));
    }
    std::sort(speeds.begin(), speeds.end());
    std::printf("%-12.*s %10.2f %10.2f\n", static_cast<int>(kernel.name.size()), kernel.name.data(),
                speeds[speeds.size() / 2], speeds.back());
  }
  // Printed so that the chained value is used.
  std::printf("(last value %08x)\n", static_cast<unsigned>(value));
  return 0;
}
