#pragma once

#include <string>
#include <string_view>

namespace sumvane {

// A file named by the full path the shell or the dialog delivered, in UTF-16 on every platform.
// The tool never rewrites it; what it shows and keeps is exactly what it was given.
using Path = std::u16string;
using PathView = std::u16string_view;

// The characters after the last of which a path's file name begins.
#ifdef _WIN32
inline constexpr std::u16string_view FileNameSeparators = u"\\:";
#else
inline constexpr std::u16string_view FileNameSeparators = u"/";
#endif

}  // namespace sumvane
