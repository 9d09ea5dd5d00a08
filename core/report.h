#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/block_text.h"
#include "core/file_checksum.h"
#include "core/file_list.h"
#include "core/output_lines.h"
#include "core/run_listener.h"
#include "platform/file_system.h"

namespace sumvane {

// Appends the lines of ReportBlock (core/block_text.h).
void AppendReportBlock(OutputLines& out, PathView path, std::uint32_t crc,
                       std::u16string_view localVersion = LocalVersionPlaceholder);

// One file of a run as its block shows it: its full path (the block names what follows the last
// separator), and the value.
struct FileValue {
  Path path;
  std::uint32_t crc = 0;
};

// What became of one entry of the list.
struct EntryResult {
  bool passedOver = false;  // no longer an existing file: no block, and no value
  ReadOutcome outcome = ReadOutcome::Complete;
  std::uint32_t crc = 0;  // meaningful only when the file was read to its end

  bool HasBlock() const { return !passedOver; }
  // A block whose 0 is not the file's checksum.
  bool Unreadable() const { return !passedOver && outcome != ReadOutcome::Complete; }
  // What the block shows: the checksum of a file read to its end, 0 otherwise, whatever the
  // reading left in `crc`.
  std::uint32_t BlockValue() const { return outcome == ReadOutcome::Complete ? crc : 0; }
};

// What a report run did: the result of each entry it recorded, in the list's order, so that
// entries[i] is that of the list's entry i. Every entry has one, unless the run was stopped.
struct ReportResult {
  std::vector<EntryResult> entries;
  bool stopped = false;  // at the listener's request, before the list's end

  // The entries of the list that were dealt with: a block or passed over.
  std::size_t EntriesDone() const { return entries.size(); }
  std::size_t Blocks() const;
  // No entry passed over and none unreadable: every block holds its file's checksum.
  bool EveryEntryRead() const;
};

// The entries of `fileList` that `run` passed over, or gave a block of 0 since they could not be
// read; `run` is what the run over `fileList` gave.
PathList PassedOverPaths(const PathList& fileList, const ReportResult& run);
PathList UnreadablePaths(const PathList& fileList, const ReportResult& run);
// The entries that `run` gave a block, each with the block's value.
std::vector<FileValue> FilesWithBlocks(const PathList& fileList, const ReportResult& run);

// Appends the entry's block, when it has one, as one batch of changes, and adds its result to
// `run`.
void RecordEntry(ReportResult& run, OutputLines& out, PathView path, const EntryResult& result,
                 std::u16string_view localVersion = LocalVersionPlaceholder);

}  // namespace sumvane
