#include "core/data_check.h"

#include <algorithm>

#include "core/report.h"

namespace sumvane {

std::size_t DataCheck::Count(Standing which) const {
  return static_cast<std::size_t>(std::count(standing.begin(), standing.end(), which));
}

DataCheck CheckAgainstData(const KnownChecksums& known, std::span<const FileValue> files) {
  DataCheck check;
  check.standing.reserve(files.size());
  std::vector<bool> met(known.Names().size(), false);
  for (const FileValue& file : files) {
    const KnownChecksums::Name* name = known.Find(FileNameOf(file.path));
    if (name == nullptr) {
      check.standing.push_back(Standing::New);
      continue;
    }
    met[static_cast<std::size_t>(name - known.Names().data())] = true;
    check.standing.push_back(
        std::binary_search(name->checksums.begin(), name->checksums.end(), file.crc)
            ? Standing::Same
            : Standing::Changed);
  }
  std::vector<const KnownChecksums::Name*> missing;
  for (std::size_t i = 0; i < met.size(); ++i) {
    if (!met[i]) missing.push_back(&known.Names()[i]);
  }
  std::sort(missing.begin(), missing.end(),
            [](const auto* a, const auto* b) { return a->firstSection < b->firstSection; });
  for (const KnownChecksums::Name* name : missing) check.notInRun.emplace_back(name->name);
  return check;
}

std::vector<std::pair<std::size_t, std::size_t>> FilesSharingAName(std::span<const Path> paths,
                                                                   PathComparison compareNames) {
  std::vector<std::size_t> order(paths.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto nameOf = [&](std::size_t i) { return FileNameOf(paths[i]); };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return compareNames(nameOf(a), nameOf(b)) < 0;
  });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t first = 0; first < order.size();) {
    std::size_t next = first + 1;
    while (next < order.size() && compareNames(nameOf(order[first]), nameOf(order[next])) == 0) {
      pairs.emplace_back(order[first], order[next]);
      ++next;
    }
    first = next;
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace sumvane
