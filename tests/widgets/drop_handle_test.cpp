// The names of a drop, read in one pass through the shell's block, are exactly those that the
// shell's own calls give for the same handle; a block of another shape is left to those calls.
// No byte past a block's end is read: each block is walked once more from bytes that end where
// an inaccessible page begins (GuardedBuffer), so that a read past the end crashes the test.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/path.h"
#include "support/guarded_buffer.h"
#include "support/shell_drop.h"
#include "support/temp_folder.h"
#include "support/widened_bytes.h"
#include "widgets/drop_block_walk.h"
#include "widgets/drop_file_names.h"
#include "widgets/drop_handle.h"

namespace sumvane::testing {
namespace {

// What the shell's calls give, the judge of every walk.
std::vector<Path> NamesFromTheCalls(HDROP drop) {
  std::vector<Path> names;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    std::wstring name(DragQueryFileW(drop, index, nullptr, 0), L'\0');
    name.resize(DragQueryFileW(drop, index, name.data(), static_cast<UINT>(name.size() + 1)));
    names.emplace_back(name.begin(), name.end());
  }
  return names;
}

std::optional<std::vector<Path>> WalkGuarded(const std::vector<std::byte>& bytes, UINT count) {
  const GuardedBuffer guarded(bytes.size());
  std::memcpy(guarded.Bytes().data(), bytes.data(), bytes.size());
  return widgets::ReadDropFileNames(std::as_bytes(guarded.Bytes()), count);
}

const Path Long = u"C:\\" + Path(993, u'n') + u".bin";  // 1,000 characters

// Letters outside ASCII that the ANSI code page of the tests' Wine (1252) holds too.
const std::vector<Path> Names = {u"C:\\a.txt", u"x", Long, u"C:\\\u00dcbersicht \u00df.txt",
                                 u"D:\\Gr\u00fc\u00dfe\\caf\u00e9.log"};

struct ShapedBlock {
  const char* what;
  DropBlock block;
};

TEST(DropHandle, ABlockOfTheShellsShapeIsReadInOnePassAsTheCallsReadIt) {
  const ShapedBlock blocks[] = {
      {"UTF-16 names", {.names = Names}},
      {"ANSI names", {.names = Names, .wide = false}},
      {"one name of one character", {.names = {u"x"}}},
      {"one name of 1,000 characters, ANSI", {.names = {Long}, .wide = false}},
      {"names at an odd offset after a gap", {.names = Names, .gap = 7}},
  };
  for (const auto& [what, block] : blocks) {
    SCOPED_TRACE(what);
    const std::vector<std::byte> bytes = DropBlockBytes(block);
    const HDROP drop = MakeDropHandle(bytes);
    const widgets::DropHandle handle(drop);
    const std::vector<Path> fromCalls = NamesFromTheCalls(drop);
    EXPECT_EQ(fromCalls, block.names) << "the shell reads the block as laid out";
    const UINT count = handle.Count();
    EXPECT_EQ(handle.ReadNames(count), fromCalls);
    EXPECT_EQ(WalkGuarded(bytes, count), fromCalls);
  }
}

// Each of these is left to the shell's calls, which read such a block past its end or from
// inside its header: the walk neither reads a byte past the end nor takes a name of it.
TEST(DropHandle, ABlockOfAnotherShapeIsLeftToTheCalls) {
  const std::vector<Path> two = {u"C:\\a.txt", u"C:\\b.txt"};
  struct Case {
    const char* what;
    DropBlock block;
    UINT count;
  };
  const Case cases[] = {
      {"a header cut short", {.names = {}, .cutOff = 3}, 0},
      {"the names begin at the block's end", {.names = {}, .closed = false}, 0},
      {"the names begin past the block's end",
       {.names = {}, .pFiles = 0x7ffffff0, .closed = false},
       0},
      {"the names begin inside the header", {.names = two, .pFiles = 8}, 2},
      {"no empty name ends the list", {.names = two, .closed = false}, 2},
      {"no empty name ends the ANSI list", {.names = two, .wide = false, .closed = false}, 2},
      {"the last name runs past the end", {.names = two, .closed = false, .cutOff = 2}, 2},
      {"the empty name is cut in half", {.names = two, .cutOff = 1}, 2},
      {"more names than the count", {.names = two}, 1},
      {"fewer names than the count", {.names = two}, 3},
  };
  for (const auto& [what, block, count] : cases) {
    SCOPED_TRACE(what);
    const std::vector<std::byte> bytes = DropBlockBytes(block);
    EXPECT_EQ(WalkGuarded(bytes, count), std::nullopt);
    const widgets::DropHandle handle(MakeDropHandle(bytes));
    EXPECT_EQ(handle.ReadNames(count), std::nullopt);
  }
}

// The fuzzer's blocks (tests/fuzz/drop-block-corpus: four bytes of the count, then the block),
// read here by the Windows face: each one the walk takes gives the names of the shell's calls,
// and the walk with the fuzzer's stand-in for the code page gives the same, since the corpus's
// ANSI letters are spelt alike in both.
TEST(DropHandle, TheFuzzersBlocksReadAsTheCallsReadThem) {
  int taken = 0, leftToTheCalls = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SUMVANE_DROP_BLOCK_CORPUS)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string file = ReadWholeFile(entry.path());
    ASSERT_GE(file.size(), 4u);
    std::uint32_t count;
    std::memcpy(&count, file.data(), sizeof count);
    const auto* begin = reinterpret_cast<const std::byte*>(file.data()) + 4;
    const std::vector<std::byte> bytes(begin, begin + (file.size() - 4));
    const std::optional<std::vector<Path>> walked = WalkGuarded(bytes, count);
    EXPECT_EQ(widgets::WalkDropBlock(bytes, count, WidenedBytes), walked);
    if (!walked) {
      ++leftToTheCalls;
      continue;
    }
    ++taken;
    const HDROP drop = MakeDropHandle(bytes);
    const widgets::DropHandle handle(drop);
    EXPECT_EQ(*walked, NamesFromTheCalls(drop));
  }
  EXPECT_GE(taken, 10);
  EXPECT_GE(leftToTheCalls, 10);
}

}  // namespace
}  // namespace sumvane::testing
