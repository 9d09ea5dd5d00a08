#include "ui/panel_text.h"

#include <cstdio>

namespace sumvane {
namespace {

// Amounts in the units that Explorer shows, counted in powers of 1,024 as it does.
struct Unit {
  const wchar_t* name;
  std::uint64_t bytes;
  bool decimal;
};

Unit UnitFor(std::uint64_t amount) {
  if (amount >= (std::uint64_t{1} << 30)) return {L"GB", std::uint64_t{1} << 30, true};
  if (amount >= (std::uint64_t{1} << 20)) return {L"MB", std::uint64_t{1} << 20, true};
  return {L"KB", std::uint64_t{1} << 10, false};
}

// Tenths are cut, not rounded: 99.97% of a file never shows as all of it.
std::wstring InUnit(std::uint64_t amount, const Unit& unit) {
  wchar_t text[32];
  if (unit.decimal) {
    const std::uint64_t tenths = amount / unit.bytes * 10 + amount % unit.bytes * 10 / unit.bytes;
    std::swprintf(text, std::size(text), L"%llu.%llu", static_cast<unsigned long long>(tenths / 10),
                  static_cast<unsigned long long>(tenths % 10));
  } else {
    std::swprintf(text, std::size(text), L"%llu",
                  static_cast<unsigned long long>(amount / unit.bytes));
  }
  return text;
}

// 200,000: thousands parted by commas, as the hint's own English.
std::wstring Count(std::size_t number) {
  std::wstring digits = std::to_wstring(number);
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, L',');
  }
  return digits;
}

std::wstring Bytes(const RunPosition& position) {
  if (position.size && *position.size > 0) {
    const Unit unit = UnitFor(*position.size);
    return L": " + InUnit(position.read, unit) + L" of " + InUnit(*position.size, unit) + L" " +
           unit.name + L" read";
  }
  if (position.read > 0) {
    const Unit unit = UnitFor(position.read);
    return L": " + InUnit(position.read, unit) + L" " + unit.name + L" read";
  }
  return L"";
}

}  // namespace

std::wstring RunningText(const RunPosition& position) {
  return L"   File " + Count(position.file) + L" of " + Count(position.files) + Bytes(position) +
         L". Esc stops.";
}

std::wstring ReadingNamesText(std::size_t name, std::size_t names) {
  return L"   Reading the dropped names: " + Count(name) + L" of " + Count(names);
}

std::wstring StoppedText(std::size_t done, std::size_t files) {
  return L"   Stopped: " + Count(done) + L" of " + Count(files) +
         (files == 1 ? L" file" : L" files") + L" done.";
}

}  // namespace sumvane
