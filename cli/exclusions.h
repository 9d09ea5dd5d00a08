#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/path.h"

namespace sumvane {

// The names that --exclude leaves out of a run. A pattern is a file name in which "*" stands
// for any run of characters and "?" for any one; it is matched against the last step of a
// path as the platform matches names (letter case aside on Windows, exactly elsewhere). A
// pattern that ends in a separator ("logs/", on Windows also "logs\") names folders that the
// walk of -r does not enter, and no file.
class Exclusions {
 public:
  // Takes one more pattern; the error, in UTF-8, when it cannot be one: empty, or with a
  // separator before its end (a pattern is matched against names, never paths).
  std::optional<std::string> Add(PathView pattern);

  bool Empty() const { return files_.empty() && folders_.empty(); }
  // Whether a file or a folder of this name is left out.
  bool LeavesOutFile(PathView name) const { return AnyMatches(files_, name); }
  bool LeavesOutFolder(PathView name) const { return AnyMatches(folders_, name); }

 private:
  struct Pattern {
    Path units;  // folded as the platform's names are; a folder's without its separator
    // What every name it matches ends in: the units after its last "*" when they hold no "?".
    // Most patterns are "*.pdb"; this turns most names away at a glance.
    Path end;
  };
  static bool AnyMatches(const std::vector<Pattern>& patterns, PathView name);

  std::vector<Pattern> files_;
  std::vector<Pattern> folders_;
};

// Whether `name` matches `pattern` unit for unit, "*" matching any run of units (none too) and
// "?" any one unit.
bool WildcardMatches(PathView pattern, PathView name);

}  // namespace sumvane
