#pragma once

namespace sumvane {

// What the CRC-32 kernels need to know of an x86 processor and its operating system.
struct X86Features {
  bool pclmul = false;      // PCLMULQDQ and SSE4.1
  bool vpclmul512 = false;  // AVX-512F and VPCLMULQDQ, with the 512-bit state saved by the OS
};

// Asks the processor (CPUID) and, for the wide registers, the operating system (XGETBV).
// Always false on other processors.
X86Features DetectX86Features();

}  // namespace sumvane
