#pragma once

#include <windows.h>

#include <string>

namespace sumvane::widgets {

// A font owned by the window that uses it; deleted with its owner.
class Font {
 public:
  // `points` at `dpi` pixels per inch: the character height is points * dpi / 72 pixels.
  Font(const std::wstring& face, int points, int dpi);
  ~Font() { DeleteObject(font_); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  HFONT Handle() const { return font_; }

 private:
  HFONT font_;
};

}  // namespace sumvane::widgets
