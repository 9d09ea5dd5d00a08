#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/block_text.h"
#include "core/file_list.h"
#include "core/name_groups.h"

namespace sumvane {

// How the bytes of a data file spell its text. Notepad saves UTF-16 with a byte-order mark,
// other editors UTF-8 with or without one; an edit keeps whichever the file has.
enum class DataEncoding { Utf8, Utf8WithMark, Utf16LittleEndian };

// One line of the file as byte offsets into it, so that an edit can leave every byte it does
// not change exactly as it was, whatever the bytes are.
struct DataLine {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;  // before the line's CR LF or LF
  std::size_t end = 0;         // after it; equal to contentEnd for a last line with none
};

// The lines "[NAME]" ... up to the next such line: what the updater knows of one file name.
struct DataSection {
  std::u16string name;
  std::size_t nameLine = 0;          // index into Lines()
  std::size_t lastChecksumLine = 0;  // the name line when the section has no checksum line
  std::vector<std::uint32_t> checksums;
};

// The updater's data as Sumvane reads it: sections of file names holding the checksums known
// for them, "DIGITS=VERSION" each, whatever the version text. Every other line (text before the
// first section, comments, empty lines, lines the updater adds) is kept and ignored. Any bytes
// are accepted: what cannot be read as a section or a checksum line is such a line.
class UpdaterData {
 public:
  // `lineEnd` is what a data file that has no line end yet gets: "\r\n" or "\n".
  explicit UpdaterData(std::string bytes, std::string_view lineEnd = "\r\n");

  const std::string& Bytes() const { return bytes_; }
  // Where the text ends: the end of the bytes, but for a UTF-16 file that ends in half a unit.
  std::size_t TextEnd() const { return textEnd_; }
  DataEncoding Encoding() const { return encoding_; }
  // The file's own line end (its first), or the one given for a file that has none.
  std::string_view LineEnd() const { return lineEnd_; }
  const std::vector<DataLine>& Lines() const { return lines_; }
  const std::vector<DataSection>& Sections() const { return sections_; }

  // The text of one line without its line end, as UTF-16 (bytes that are not UTF-8 travel as
  // lone surrogates, so nothing is lost).
  std::u16string LineText(const DataLine& line) const;
  // `text` spelt in the file's encoding.
  std::string Encode(std::u16string_view text) const;
  // Whether a line "[name]" added to this file reads back as a section of `name`: not for an
  // empty name or one with a line feed, nor, in UTF-8, one with a lone surrogate that cannot be
  // spelt there (a Windows file name may hold one).
  bool CanHoldName(std::u16string_view name) const;

 private:
  void SplitLines(std::size_t textBegin);
  // The bytes of the line without its line end.
  std::string_view LineBytes(const DataLine& line) const;
  // The first code unit of a line (a byte of UTF-8), 0 for an empty line.
  char16_t FirstUnit(const DataLine& line) const;
  // ReadSectionName of the line's text.
  bool ReadName(const DataLine& line, std::u16string& name) const;
  void ReadSections();

  std::string bytes_;
  std::size_t textEnd_;
  DataEncoding encoding_ = DataEncoding::Utf8;
  std::string lineEnd_;
  std::vector<DataLine> lines_;
  std::vector<DataSection> sections_;
};

// What the data knows of each name, all of a name's sections together, for looking names up as
// the blocks of a run are ordered (letter case aside). Holds views of `data`, which must outlive
// it.
class KnownChecksums {
 public:
  KnownChecksums(const UpdaterData& data, PathComparison compareNames);
  // Each name's checksums are a view of this object's own block.
  KnownChecksums(const KnownChecksums&) = delete;
  KnownChecksums& operator=(const KnownChecksums&) = delete;

  struct Name {
    std::u16string_view name;                  // as its first section spells it
    std::size_t firstSection = 0;              // index into Sections()
    std::size_t lastSection = 0;               // where a new checksum of the name goes
    std::span<const std::uint32_t> checksums;  // sorted
  };
  // The entry of `name`, or null when the data has no section of it.
  const Name* Find(std::u16string_view name) const;
  // Every name, in the order of its first section.
  const std::vector<Name>& Names() const { return names_; }

 private:
  NameGroups groups_;  // numbered as names_
  std::vector<Name> names_;
  // Every name's checksums, one name after another: one block for all, where a vector for
  // each of ten thousand names would cost as much as reading them.
  std::vector<std::uint32_t> checksums_;
};

}  // namespace sumvane
