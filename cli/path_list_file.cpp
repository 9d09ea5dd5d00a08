/*
 * Cuts the text line by line and stops at the first line that PathOfLine turns down, keeping the
 * paths before it.
 */
#include "cli/path_list_file.h"

namespace sumvane {

PathListFile ParsePathList(std::string_view text) {
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  PathListFile list;
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Skipped lines still count: after one path and one empty line, a bad line is number 3.
    if (line.empty()) continue;
    auto path = PathOfLine(line);
    if (!path) {
      list.invalidLine = number;
      return list;
    }
    list.paths.push_back(std::move(*path));
  }
  return list;
}

}  // namespace sumvane
