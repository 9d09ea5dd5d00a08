/*
 * Builds the panel's captions for a run, from numbers that the core puts into words and Wide turns
 * into wide text.
 */
#include "ui/panel_text.h"

namespace sumvane {
namespace {

// The texts of the core are ASCII.
std::wstring Wide(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

std::wstring RunningText(const RunPosition& position) {
  return L"   " + Wide(PositionText(position)) + L". Esc stops.";
}

std::wstring ReadingNamesText(std::size_t name, std::size_t names) {
  return L"   Reading the dropped names: " + Wide(CountText(name)) + L" of " +
         Wide(CountText(names));
}

std::wstring StoppedText(std::size_t done, std::size_t files) {
  // The noun follows the total, not the count done: 0 of 1 file, 1 of 5 files.
  return L"   Stopped: " + Wide(CountText(done)) + L" of " + Wide(CountText(files)) +
         (files == 1 ? L" file" : L" files") + L" done.";
}

}  // namespace sumvane
