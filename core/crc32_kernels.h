#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The x86 kernels exist in every x86 build, whatever its baseline instruction set: each is
// compiled for its own extensions and only called after the processor was asked for them.
#if defined(__x86_64__) || defined(__i386__)
#define SUMVANE_CRC32_X86 1
#endif

namespace sumvane {

// Every kernel has the contract of Crc32Update: the running value in, the running value
// after the bytes out, for any length and any alignment.
using Crc32UpdateFunction = std::uint32_t (*)(std::uint32_t value,
                                              std::span<const std::uint8_t> bytes);

struct Crc32Kernel {
  std::string_view name;
  Crc32UpdateFunction update;
};

// Sixteen bytes per step through sixteen compile-time tables; runs on any processor.
std::uint32_t Crc32UpdateSlicing16(std::uint32_t value, std::span<const std::uint8_t> bytes);

#if SUMVANE_CRC32_X86
// Folding with 128-bit carry-less multiplies; needs PCLMULQDQ and SSE4.1.
std::uint32_t Crc32UpdatePclmul(std::uint32_t value, std::span<const std::uint8_t> bytes);
// Folding four 512-bit registers at once; needs AVX-512F, VPCLMULQDQ and the above, with
// the operating system saving the 512-bit registers.
std::uint32_t Crc32UpdateVpclmul512(std::uint32_t value, std::span<const std::uint8_t> bytes);
#endif

// The kernels this processor can run, the reference first and the fastest last.
std::vector<Crc32Kernel> AvailableCrc32Kernels();

// The kernel that Crc32Update runs: the fastest available, chosen on the first call (safe
// from any thread) and never changed after.
const Crc32Kernel& ChosenCrc32Kernel();

}  // namespace sumvane
