#pragma once
// What a report run is expected to make of a list, spelled with the core's own normal form and
// block, for the cases whose subject is which files get a block and in what order.

#include <cstdint>
#include <string>

#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/report.h"

namespace sumvane::testing {

// `paths` in the order and form a run reads them.
inline PathList NormalList(PathList paths) {
  NormalizePathList(paths);
  return paths;
}

// The block a run writes for the file at `path` with the value `crc`.
inline std::u16string Block(PathView path, std::uint32_t crc) {
  TextOutputLines out;
  AppendReportBlock(out, path, crc);
  return out.Text();
}

// A file of a run in a folder of the platform's own spelling, so that its name is `name`.
inline FileValue FileOfRun(std::u16string_view name, std::uint32_t crc) {
  const Path folder = FileNameSeparators.front() == u'/' ? u"/dist/" : u"C:\\dist\\";
  return {folder + Path(name), crc};
}

}  // namespace sumvane::testing
