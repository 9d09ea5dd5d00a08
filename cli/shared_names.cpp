/*
 * Has FilesSharingAName pair up the paths, letter case aside, and writes one message for each
 * pair.
 */
#include "cli/shared_names.h"

#include "cli/terminal_text.h"
#include "core/data_check.h"
#include "platform/text_compare.h"

namespace sumvane {

bool TellFilesSharingAName(std::span<const PathView> paths, TextSink& err) {
  const auto pairs = FilesSharingAName(paths, CompareTextIgnoringCase);
  // The pairs hold positions in `paths`, not the paths themselves.
  for (const auto& [first, second] : pairs) {
    err.Write("sumvane-cli: two files of one name, which the updater cannot tell apart: " +
              ShownText(err, paths[first]) + " and " + ShownText(err, paths[second]) + "\n");
  }
  return !pairs.empty();
}

}  // namespace sumvane
