#include "core/x86_features.h"

#include "core/crc32_kernels.h"

#if SUMVANE_CRC32_X86
#include <cpuid.h>

#include <cstdint>
#endif

namespace sumvane {

#if SUMVANE_CRC32_X86
namespace {

// Which register states the operating system saves on a task switch (XCR0). Read only
// after CPUID reports OSXSAVE, without which the instruction faults.
std::uint64_t EnabledRegisterStates() {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return std::uint64_t{high} << 32 | low;
}

constexpr bool Bit(unsigned word, int bit) {
  return (word >> bit) & 1;
}

}  // namespace

X86Features DetectX86Features() {
  X86Features features;
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return features;
  features.pclmul = Bit(ecx, 1) && Bit(ecx, 19);
  const bool osxsave = Bit(ecx, 27);
  if (!features.pclmul || !osxsave) return features;

  // SSE, AVX, the opmask registers, the upper halves of zmm0-15 and zmm16-31: a CPU bit
  // alone is not enough, since an OS that does not save these would corrupt them.
  constexpr std::uint64_t ZmmStates = 0x02 | 0x04 | 0x20 | 0x40 | 0x80;
  if ((EnabledRegisterStates() & ZmmStates) != ZmmStates) return features;
  if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return features;
  features.vpclmul512 = Bit(ebx, 16) && Bit(ecx, 10);
  return features;
}
#else
X86Features DetectX86Features() {
  return {};
}
#endif

}  // namespace sumvane
