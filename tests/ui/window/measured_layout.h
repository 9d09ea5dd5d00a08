#pragma once

#include <windows.h>

#include <ostream>
#include <string>

#include "ui/sumvane.h"

namespace sumvane::testing {

struct Place {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Place&) const = default;
};

// The main window's geometry as the system shows it, in pixels.
struct MeasuredLayout {
  int clientWidth = 0;
  int clientHeight = 0;
  // Each control in its parent's client area.
  Place container;
  Place panel;
  Place browse;  // within the panel
  Place copy;
  // The em height that the font drawn in every control has; 0 when the controls hold
  // different fonts.
  int fontEm = 0;
  bool operator==(const MeasuredLayout&) const = default;
};

MeasuredLayout MeasureLayout(const TSumvanefrm& form);

// The design at 96 DPI scaled by hand, rounded half up, for each DPI the tests use: 96, 120,
// 144 and 192. The font is 8 points: 8 * dpi / 72 pixels.
const MeasuredLayout& ExpectedLayoutAt(int dpi);

// One line of numbers, for a layout measured in another process.
std::string ToText(const MeasuredLayout& layout);
MeasuredLayout FromText(const std::string& text);
void PrintTo(const MeasuredLayout& layout, std::ostream* out);

}  // namespace sumvane::testing
