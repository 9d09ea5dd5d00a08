// The 32-bit release reaches the checksum from its window procedure and its dialog hook. On
// 32-bit Windows those may be entered with a stack aligned to 4 bytes only, and SSE code that
// spills to the stack then faults unless it realigns its own frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/crc32.h"
#include "core/crc32_kernels.h"
#include "support/misaligned_call.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

struct KernelCall {
  Crc32UpdateFunction update;
  std::span<const std::uint8_t> bytes;
  std::uint32_t result;
};

// Stands where a window procedure stands: entered from the misaligned stack, it calls on.
void RunKernel(void* context) {
  auto* call = static_cast<KernelCall*>(context);
  call->result = ~call->update(Crc32Start, call->bytes);
}

Crc32UpdateFunction KernelNamed(std::string_view name) {
  if (name == "dispatcher") return Crc32Update;
  for (const Crc32Kernel& kernel : AvailableCrc32Kernels()) {
    if (kernel.name == name) return kernel.update;
  }
  return nullptr;
}

class MisalignedStackTest
    : public ::testing::TestWithParam<std::tuple<std::string_view, unsigned>> {};

TEST_P(MisalignedStackTest, TheKernelGivesZlibsValue) {
  const auto [name, misalignment] = GetParam();
  const Crc32UpdateFunction update = KernelNamed(name);
  if (update == nullptr) GTEST_SKIP() << "this processor lacks " << name;

  // Long enough for every folding stage, with a tail for the tables.
  const std::vector<std::uint8_t> data = testing::RandomBytes(100003, 17);
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  KernelCall call{update, data, 0};
  testing::CallWithMisalignedStack(RunKernel, &call, misalignment);
  EXPECT_EQ(call.result, testing::ZlibCrc32(text));
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, MisalignedStackTest,
                         ::testing::Combine(::testing::Values("dispatcher", "slicing16", "pclmul",
                                                              "vpclmul512"),
                                            ::testing::Values(0u, 4u, 8u, 12u)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_off" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace sumvane
