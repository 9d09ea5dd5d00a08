#pragma once

namespace sumvane::testing {

// Calls function(context) with the stack pointer `misalignment` bytes (0, 4, 8 or 12) below
// the 16-byte boundary that GCC's i686 code expects at every call. 32-bit Windows may enter a
// window procedure or a dialog hook that way; Wine realigns first, so only this shows it.
// 32-bit x86 builds only.
extern "C" void CallWithMisalignedStack(void (*function)(void* context), void* context,
                                        unsigned misalignment);

}  // namespace sumvane::testing
