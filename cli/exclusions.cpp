#include "cli/exclusions.h"

#include <algorithm>

#include "platform/name_case.h"

namespace sumvane {

bool WildcardMatches(PathView pattern, PathView name) {
  // One pass with a single point to go back to: after a "*", a mismatch lets the star take one
  // unit more. A later "*" makes the earlier one's choice final, so the pass stays linear in
  // practice and never recurses.
  std::size_t p = 0, n = 0;
  std::size_t starAt = PathView::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (starAt != PathView::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

std::optional<std::string> Exclusions::Add(PathView pattern) {
  // A separator ends a pattern of folders; the drive's ":" is none.
  const bool ofFolders = !pattern.empty() && StepSeparators.find(pattern.back()) != PathView::npos;
  if (ofFolders) pattern.remove_suffix(1);
  if (pattern.empty()) return "--exclude needs a name pattern";
  if (pattern.find_first_of(StepSeparators) != PathView::npos) {
    return "--exclude takes a pattern of names, not of paths (a separator may only end it)";
  }
  Pattern added{NameCaseFolded(pattern), {}};
  const std::size_t star = added.units.rfind(u'*');
  if (star != Path::npos && added.units.find(u'?', star) == Path::npos) {
    added.end = added.units.substr(star + 1);
  }
  (ofFolders ? folders_ : files_).push_back(std::move(added));
  return std::nullopt;
}

bool Exclusions::AnyMatches(const std::vector<Pattern>& patterns, PathView name) {
  if (patterns.empty()) return false;
  Path folded;
  if constexpr (NamesFoldCase) {
    folded = NameCaseFolded(name);
    name = folded;
  }
  return std::any_of(patterns.begin(), patterns.end(), [&](const Pattern& pattern) {
    return name.ends_with(pattern.end) && WildcardMatches(pattern.units, name);
  });
}

}  // namespace sumvane
