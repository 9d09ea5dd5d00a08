#include "core/crc32_combine.h"

#include "core/crc32_combine_constants.h"
#include "core/crc32_polynomial.h"

namespace sumvane {
namespace {

// a * b mod P with both reflected (bit 31 holds x^0): b is multiplied by x once for every
// power of a, from x^0 on, and added wherever a has that power.
std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) {
  std::uint32_t product = 0;
  for (std::uint32_t power = 1u << 31; power != 0 && a != 0; power >>= 1) {
    if (a & power) {
      product ^= b;
      a ^= power;
    }
    b = (b & 1) ? (b >> 1) ^ CRC32Polynomial : b >> 1;
  }
  return product;
}

}  // namespace

std::uint32_t Crc32Combine(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength) {
  // first * x^(8 * secondLength) mod P, one table factor for each bit of the length.
  for (int bit = 0; secondLength != 0; ++bit, secondLength >>= 1) {
    if (secondLength & 1) first = MultiplyModP(crc32_combine::ByteShifts[bit], first);
  }
  return first ^ second;
}

}  // namespace sumvane
