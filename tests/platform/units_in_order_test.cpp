#include "platform/posix/units_in_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace sumvane {
namespace {

int SignOfBytesOrder(int v) {
  return (v > 0) - (v < 0);
}

// The order of texts of units as signed numbers, worked out here unit by unit.
int UnitOrder(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end())) return -1;
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end()) ? 1 : 0;
}

std::string UnitBytes(const std::vector<std::int32_t>& units) {
  std::wstring text;
  for (const std::int32_t unit : units) text.push_back(static_cast<wchar_t>(unit));
  return BytesInOrder(text);
}

// Units on both sides of every change of length, and at the ends of the range, alone and
// followed by the smallest, a small and the largest unit: a length that took one unit too many
// would give bytes that begin another unit's, and these texts order wrongly then.
TEST(BytesInOrder, OrdersAsTheUnitsWhateverTheirLength) {
  constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
  const std::int32_t edges[] = {Least,    -1,       0,        1,        0x7F,
                                0x80,     0x81,     0x407F,   0x4080,   0x4081,
                                0x20407F, 0x204080, 0x204081, Most - 1, Most};
  std::vector<std::vector<std::int32_t>> texts = {{}};
  for (const std::int32_t unit : edges) {
    for (const std::vector<std::int32_t>& text :
         {std::vector<std::int32_t>{unit}, {unit, Least}, {unit, 0x61}, {unit, Most}}) {
      texts.push_back(text);
    }
  }
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      const std::string bytesA = UnitBytes(a), bytesB = UnitBytes(b);
      ASSERT_EQ(SignOfBytesOrder(bytesA.compare(bytesB)), UnitOrder(a, b))
          << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
    }
  }
}

// What the keys of a million paths cost: a byte for each unit below 0x80.
TEST(BytesInOrder, SpendsOneByteOnEachUnitBelow0x80) {
  EXPECT_EQ(BytesInOrder(L"/tmp/folder_0001/small_file_number_0000001.dat").size(), 46u);
  EXPECT_EQ(BytesInOrder(L"").size(), 0u);
}

}  // namespace
}  // namespace sumvane
