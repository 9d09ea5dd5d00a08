#include "platform/posix/units_in_order.h"

#include <cstdint>

namespace sumvane {
namespace {

// Each length has a range of first bytes of its own, above those of shorter ones, so that no
// unit's bytes begin another's and the first byte that differs decides as the units do.
void AppendInOrder(std::string& bytes, std::int32_t unit) {
  const auto put = [&](std::uint32_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  };
  constexpr std::int32_t OneByteEnd = 0x80;                       // first bytes 0x01 to 0x80
  constexpr std::int32_t TwoBytesEnd = OneByteEnd + 0x4000;       // 0x81 to 0xC0
  constexpr std::int32_t ThreeBytesEnd = TwoBytesEnd + 0x200000;  // 0xC1 to 0xE0
  if (unit < 0) {
    bytes.push_back('\x00');
    put(static_cast<std::uint32_t>(unit), 4);  // 0x80000000 and up, in order
  } else if (unit < OneByteEnd) {
    put(0x01 + static_cast<std::uint32_t>(unit), 1);
  } else if (unit < TwoBytesEnd) {
    put((0x81u << 8) + static_cast<std::uint32_t>(unit - OneByteEnd), 2);
  } else if (unit < ThreeBytesEnd) {
    put((0xC1u << 16) + static_cast<std::uint32_t>(unit - TwoBytesEnd), 3);
  } else {
    bytes.push_back('\xFF');
    put(static_cast<std::uint32_t>(unit), 4);
  }
}

}  // namespace

std::string BytesInOrder(std::wstring_view units) {
  std::string bytes;
  bytes.reserve(units.size() + units.size() / 4);
  for (const wchar_t unit : units) AppendInOrder(bytes, static_cast<std::int32_t>(unit));
  return bytes;
}

}  // namespace sumvane
