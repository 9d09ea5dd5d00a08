#pragma once

#include <string>
#include <string_view>

namespace sumvane {

// A file named by the full path the shell or the dialog delivered, in UTF-16 on every platform.
// The tool never rewrites it; what it shows and keeps is exactly what it was given.
using Path = std::u16string;
using PathView = std::u16string_view;

// What parts the steps of a path the system is given: on Windows either slash, "\" being the
// one it gives back itself.
#ifdef _WIN32
inline constexpr std::u16string_view StepSeparators = u"\\/";
#else
inline constexpr std::u16string_view StepSeparators = u"/";
#endif

// The characters after the last of which a full path's file name begins. On Windows the
// system's own separator and a drive's ":" ("C:a.txt"), not "/": a full path made by the
// system spells every separator "\", and a block names what follows the last of them.
#ifdef _WIN32
inline constexpr std::u16string_view FileNameSeparators = u"\\:";
#else
inline constexpr std::u16string_view FileNameSeparators = u"/";
#endif

// The part of `path` after its last separator; the whole path where there is none.
constexpr PathView FileNameOf(PathView path, std::u16string_view separators = FileNameSeparators) {
  const std::size_t last = path.find_last_of(separators);
  return last == PathView::npos ? path : path.substr(last + 1);
}

// The part of `path` before FileNameOf: its folder with the separator that ends it, empty where
// there is none. A name appended to it is a path of that folder.
constexpr PathView FolderPartOf(PathView path,
                                std::u16string_view separators = FileNameSeparators) {
  return path.substr(0, path.size() - FileNameOf(path, separators).size());
}

// The folder that holds `file`, as the system takes it to be made current: without its final
// separator, but for a root ("C:\", "\", "/"), which is no folder without it. Empty where
// `file` names no folder.
constexpr PathView FolderOf(PathView file, std::u16string_view separators = StepSeparators) {
  const PathView part = FolderPartOf(file, separators);
  if (part.empty()) return part;
  const PathView beforeSeparator = part.substr(0, part.size() - 1);
  const bool root =
      beforeSeparator.empty() || (beforeSeparator.size() == 2 && beforeSeparator[1] == u':');
  return root ? part : beforeSeparator;
}

}  // namespace sumvane
