/*
 * Chooses a CRC-32 kernel by the processor's features and sends each update through it.
 */
#include "core/crc32.h"
#include "core/crc32_kernels.h"
#include "core/x86_features.h"

namespace sumvane {

std::vector<Crc32Kernel> AvailableCrc32Kernels() {
  std::vector<Crc32Kernel> kernels = {{"bytewise", Crc32UpdateBytewise},
                                      {"slicing16", Crc32UpdateSlicing16}};
#if SUMVANE_CRC32_X86
  const X86Features features = DetectX86Features();
  // The order of the pushes is the ranking: ChosenCrc32Kernel takes the last entry, so a faster
  // kernel must come after the slower ones.
  if (features.pclmul) kernels.push_back({"pclmul", Crc32UpdatePclmul});
  if (features.vpclmul512) kernels.push_back({"vpclmul512", Crc32UpdateVpclmul512});
#endif
  return kernels;
}

const Crc32Kernel& ChosenCrc32Kernel() {
  static const Crc32Kernel fastest = AvailableCrc32Kernels().back();
  return fastest;
}

std::uint32_t Crc32Update(std::uint32_t value, std::span<const std::uint8_t> bytes) {
  return ChosenCrc32Kernel().update(value, bytes);
}

}  // namespace sumvane
