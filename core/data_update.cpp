#include "core/data_update.h"

#include <algorithm>
#include <vector>

#include "core/block_text.h"
#include "core/output_lines.h"
#include "platform/path.h"

namespace sumvane {
namespace {

struct Insertion {
  std::size_t at;  // byte offset into the data
  std::string bytes;
};

}  // namespace

std::string UpdatedData(const UpdaterData& data, const KnownChecksums& known,
                        std::span<const FileValue> files, const DataCheck& check,
                        std::u16string_view localVersion) {
  const std::string& old = data.Bytes();
  const std::string lineEnd =
      data.Encode(std::u16string(data.LineEnd().begin(), data.LineEnd().end()));
  std::vector<Insertion> insertions;
  // A last line without a line end: whatever follows it needs one first.
  bool endsInLineEnd =
      data.Lines().empty() || data.Lines().back().end != data.Lines().back().contentEnd;

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (check.standing[i] != Standing::Changed) continue;
    const auto* name = known.Find(FileNameOf(files[i].path));
    const DataSection& section = data.Sections()[name->lastSection];
    const DataLine& after = data.Lines()[section.lastChecksumLine];
    // The line goes after `after` as it would after a text that ends there.
    std::string inserted;
    if (!AppendLineTo(inserted, after.end != after.contentEnd,
                      data.Encode(ChecksumLine(files[i].crc, localVersion)), lineEnd)) {
      endsInLineEnd = false;  // only the last line can be without a line end
    }
    insertions.push_back({after.end, std::move(inserted)});
  }
  std::string blocks;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (check.standing[i] != Standing::New) continue;
    // A block begins a line of its own: a last line without a line end is ended first, as an
    // empty line appended ends it.
    if (!endsInLineEnd) endsInLineEnd = AppendLineTo(blocks, false, {}, lineEnd);
    for (const std::u16string& line : ReportBlock(files[i].path, files[i].crc, localVersion)) {
      endsInLineEnd = AppendLineTo(blocks, endsInLineEnd, data.Encode(line), lineEnd);
    }
  }
  if (!blocks.empty()) insertions.push_back({data.TextEnd(), std::move(blocks)});
  if (insertions.empty()) return old;

  // Stable: at the end of the data a changed file's line comes before the new blocks.
  std::stable_sort(insertions.begin(), insertions.end(),
                   [](const Insertion& a, const Insertion& b) { return a.at < b.at; });
  std::string updated;
  std::size_t copied = 0;
  for (const Insertion& insertion : insertions) {
    updated.append(old, copied, insertion.at - copied).append(insertion.bytes);
    copied = insertion.at;
  }
  updated.append(old, copied, std::string::npos);
  return updated;
}

}  // namespace sumvane
