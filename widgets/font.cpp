/*
 * Creates a font from a size in points, or throws.
 */
#include "widgets/font.h"

#include "widgets/win32_error.h"

namespace sumvane::widgets {

// The negative height asks for character height without internal leading: 9 points at 96 DPI give
// -12.
Font::Font(const std::wstring& face, int points, int dpi)
    : font_(CreateFontW(-MulDiv(points, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, face.c_str())) {
  if (!font_) ThrowLastError("CreateFontW");
}

}  // namespace sumvane::widgets
