#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/run_position.h"

namespace sumvane {

// What the panel above the text area says: the hint, the progress of a long run, and how a
// stopped run ended. Each begins with three spaces, as the hint does, to stand clear of the
// panel's edge.
inline constexpr wchar_t DropHint[] =
    L"   You can simply drop the files here or just click on Browse...";

// "   File 3 of 12: 1.5 of 40.0 GB read. Esc stops."
std::wstring RunningText(const RunPosition& position);

// "   Stopped: 2 of 5 files done."
std::wstring StoppedText(std::size_t done, std::size_t files);

}  // namespace sumvane
