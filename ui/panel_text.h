#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sumvane {

// What the panel above the text area says: the hint, the progress of a long run, and how a
// stopped run ended. Each begins with three spaces, as the hint does, to stand clear of the
// panel's edge.
inline constexpr wchar_t DropHint[] =
    L"   You can simply drop the files here or just click on Browse...";

// Where a long run stands: file `file` (counted from 1) of `files`, with `read` bytes of it read
// so far, of `size` where the system told it. A file of one read says nothing of its bytes.
struct RunPosition {
  std::size_t file = 1;
  std::size_t files = 1;
  std::uint64_t read = 0;
  std::optional<std::uint64_t> size;
};

// "   File 3 of 12: 1.5 of 40.0 GB read. Esc stops."
std::wstring RunningText(const RunPosition& position);

// "   Reading the dropped names: 1,200 of 20,000"
std::wstring ReadingNamesText(std::size_t name, std::size_t names);

// "   Stopped: 2 of 5 files done."
std::wstring StoppedText(std::size_t done, std::size_t files);

}  // namespace sumvane
