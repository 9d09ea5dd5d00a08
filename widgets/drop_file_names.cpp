/*
 * Reads a drop's names by handing WalkDropBlock the system's ANSI conversion, after checking at
 * compile time that its header offsets match DROPFILES.
 */
#include "widgets/drop_file_names.h"

// After windows.h, whose types it uses.
#include <shlobj.h>

#include <cstddef>

#include "widgets/drop_block_walk.h"

namespace sumvane::widgets {
namespace {

static_assert(sizeof(DROPFILES) == DropBlockHeader::Size);
static_assert(offsetof(DROPFILES, pFiles) == DropBlockHeader::NamesOffsetAt);
static_assert(offsetof(DROPFILES, fWide) == DropBlockHeader::WideFlagAt);

// As DragQueryFileW converts what DragQueryFileA gives.
Path AnsiName(std::string_view bytes) {
  const int length = static_cast<int>(bytes.size());
  // The first call only measures. The length is passed explicitly because the bytes come without
  // their null, so the result counts none either; WalkNames ends at an empty name, so the length
  // here is at least 1.
  Path converted(
      static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0)),
      u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(converted.data()),
                      static_cast<int>(converted.size()));
  return converted;
}

}  // namespace

std::optional<std::vector<Path>> ReadDropFileNames(std::span<const std::byte> block, UINT count) {
  return WalkDropBlock(block, count, AnsiName);
}

}  // namespace sumvane::widgets
