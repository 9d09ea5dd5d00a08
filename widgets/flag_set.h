#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace sumvane::widgets {

// A set of the values of one enumeration, one bit each. The enumerators are plain 0, 1, 2 ...
// in the order declared (at most 32); the set gives each its bit, so an enumerator's value is
// never a system's flag and cannot be mistaken for one.
template <class Flag>
class FlagSet {
  static_assert(std::is_enum_v<Flag>);

 public:
  constexpr FlagSet() = default;
  constexpr FlagSet(std::initializer_list<Flag> flags) {
    for (Flag flag : flags) Add(flag);
  }

  constexpr void Add(Flag flag) { bits_ |= Bit(flag); }
  constexpr bool Contains(Flag flag) const { return (bits_ & Bit(flag)) != 0; }
  constexpr bool operator==(const FlagSet&) const = default;

 private:
  static constexpr std::uint32_t Bit(Flag flag) {
    return std::uint32_t{1} << static_cast<unsigned>(flag);
  }

  std::uint32_t bits_ = 0;
};

}  // namespace sumvane::widgets
