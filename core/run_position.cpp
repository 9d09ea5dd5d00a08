/*
 * Builds the one-line text of a run's position. PositionText joins the two file numbers with what
 * Bytes adds, which is nothing when no bytes are read and the size is absent or zero.
 */
#include "core/run_position.h"

#include <cstdio>

namespace sumvane {
namespace {

// Amounts in the units that Explorer shows, counted in powers of 1,024 as it does.
struct Unit {
  const char* name;
  std::uint64_t bytes;
  bool decimal;
};

Unit UnitFor(std::uint64_t amount) {
  if (amount >= (std::uint64_t{1} << 30)) return {"GB", std::uint64_t{1} << 30, true};
  if (amount >= (std::uint64_t{1} << 20)) return {"MB", std::uint64_t{1} << 20, true};
  return {"KB", std::uint64_t{1} << 10, false};
}

// Tenths are cut, not rounded: 99.97% of a file never shows as all of it.
std::string InUnit(std::uint64_t amount, const Unit& unit) {
  char text[32];
  if (unit.decimal) {
    // Whole units and remainder are multiplied apart, since `amount * 10` could overflow. For
    // 1,610,612,736 bytes in GB this is 10 + 5 = 15 tenths, written as 1.5.
    const std::uint64_t tenths = amount / unit.bytes * 10 + amount % unit.bytes * 10 / unit.bytes;
    std::snprintf(text, sizeof text, "%llu.%llu", static_cast<unsigned long long>(tenths / 10),
                  static_cast<unsigned long long>(tenths % 10));
  } else {
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(amount / unit.bytes));
  }
  return text;
}

std::string Bytes(const RunPosition& position) {
  if (position.size && *position.size > 0) {
    // The size picks the unit for both numbers, so 512 MB of 40 GB reads "0.5 of 40.0 GB".
    const Unit unit = UnitFor(*position.size);
    return ": " + InUnit(position.read, unit) + " of " + InUnit(*position.size, unit) + " " +
           unit.name + " read";
  }
  if (position.read > 0) {
    const Unit unit = UnitFor(position.read);
    return ": " + InUnit(position.read, unit) + " " + unit.name + " read";
  }
  return "";
}

}  // namespace

std::string CountText(std::size_t number) {
  std::string digits = std::to_string(number);
  // Signed, because with fewer than three digits the start is negative and the loop must not run.
  // Working from the right keeps the positions still to come valid.
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, ',');
  }
  return digits;
}

std::string PositionText(const RunPosition& position) {
  return "File " + CountText(position.file) + " of " + CountText(position.files) + Bytes(position);
}

}  // namespace sumvane
