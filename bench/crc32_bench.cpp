// Bytes per second of every CRC-32 kernel this processor runs, of zlib's crc32 and of
// ISA-L's crc32_gzip_refl, on 64 KiB buffers and on buffers of one read (65,521 bytes).
//   build/linux/bench/crc32_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <isa-l/crc.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/crc32_kernels.h"
#include "core/file_checksum.h"

namespace {

constexpr std::size_t BufferSizes[] = {64 * 1024, sumvane::ReadBufferSize};

std::vector<std::uint8_t> RandomBuffer(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::mt19937 random(1);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Runs `update(value, bytes)` over one buffer again and again, chaining the value so that
// no call can be skipped.
template <typename Update>
void Measure(benchmark::State& state, Update update) {
  const auto buffer = RandomBuffer(static_cast<std::size_t>(state.range(0)));
  std::uint32_t value = 0xFFFFFFFF;
  for (auto _ : state) {
    value = update(value, std::span<const std::uint8_t>(buffer));
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(buffer.size()));
}

void Register(const std::string& name, auto update) {
  for (const std::size_t size : BufferSizes) {
    benchmark::RegisterBenchmark(name.c_str(), [update](benchmark::State& state) {
      Measure(state, update);
    })->Arg(static_cast<std::int64_t>(size));
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const sumvane::Crc32Kernel& kernel : sumvane::AvailableCrc32Kernels()) {
    Register("sumvane/" + std::string(kernel.name), kernel.update);
  }
  // Both libraries take and give the complemented value.
  Register("zlib/crc32", [](std::uint32_t value, std::span<const std::uint8_t> bytes) {
    return ~static_cast<std::uint32_t>(
        crc32(~value, bytes.data(), static_cast<uInt>(bytes.size())));
  });
  Register("isal/crc32_gzip_refl", [](std::uint32_t value, std::span<const std::uint8_t> bytes) {
    return ~crc32_gzip_refl(~value, bytes.data(), bytes.size());
  });

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
