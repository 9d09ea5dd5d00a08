// Any bytes as the updater's data, and any run of files, through the check and the update. The
// update must never fail on the text, keep every old line in its order, find nothing more to
// add a second time, and leave data that knows every file's checksum.
//
// Input: a count of files (the first byte, modulo 9), then for each file four bytes of checksum
// (little-endian) and one byte of name length; a length with its high bit set takes the name of
// one of the data's sections instead (the low bits pick it), so that names meet. The name's bytes
// are UTF-8 (bytes that are not become lone surrogates, as in a POSIX name). The rest is the data.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/data_check.h"
#include "core/data_update.h"
#include "core/updater_data.h"
#include "platform/text_compare.h"
#include "platform/utf.h"
#include "require.h"

namespace sumvane {
namespace {

struct Input {
  std::vector<std::uint32_t> crcs;
  std::vector<std::string> names;  // UTF-8, or empty for a section's name
  std::vector<std::size_t> sectionPicks;
  std::string data;
};

Input Decode(std::span<const std::uint8_t> bytes) {
  Input input;
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t { return at < bytes.size() ? bytes[at++] : 0; };
  const unsigned count = next() % 9;
  for (unsigned i = 0; i < count; ++i) {
    std::uint32_t crc = 0;
    for (int b = 0; b < 4; ++b) crc |= std::uint32_t{next()} << 8 * b;
    const std::uint8_t length = next();
    std::string name;
    if ((length & 0x80) == 0) {
      for (unsigned n = 0; n < (length & 0x1F); ++n) name.push_back(static_cast<char>(next()));
    }
    input.crcs.push_back(crc);
    input.names.push_back(name);
    input.sectionPicks.push_back(length & 0x7F);
  }
  if (at < bytes.size())
    input.data.assign(reinterpret_cast<const char*>(&bytes[at]), bytes.size() - at);
  return input;
}

// Whether every line of `old` stands in `updated` in its order, each byte as it was: a line
// with its line end as a whole line there, a last line without one as the start of one.
bool KeepsEveryLine(const UpdaterData& old, const UpdaterData& updated) {
  const auto raw = [](const UpdaterData& data, const DataLine& line) {
    return std::string_view(data.Bytes()).substr(line.begin, line.end - line.begin);
  };
  std::size_t at = 0;
  for (const DataLine& line : old.Lines()) {
    const bool ended = line.end != line.contentEnd;
    while (at < updated.Lines().size() &&
           !(ended ? raw(updated, updated.Lines()[at]) == raw(old, line)
                   : raw(updated, updated.Lines()[at]).starts_with(raw(old, line)))) {
      ++at;
    }
    if (at == updated.Lines().size()) return false;
    ++at;
  }
  return true;
}

}  // namespace
}  // namespace sumvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace sumvane;
  const Input input = Decode({bytes, size});
  const UpdaterData data(input.data, "\r\n");

  // The run: one file a name, each a name that a data file can hold, as a run that reaches the
  // update has them.
  std::vector<FileValue> files;
  for (std::size_t i = 0; i < input.crcs.size(); ++i) {
    std::u16string name;
    if (!input.names[i].empty()) {
      name = Utf8ToUtf16(input.names[i]);
    } else if (!data.Sections().empty()) {
      name = data.Sections()[input.sectionPicks[i] % data.Sections().size()].name;
    }
    if (name.empty() || name.find(u'/') != std::u16string::npos ||
        name.find(u'\n') != std::u16string::npos || !data.CanHoldName(name)) {
      continue;
    }
    bool shared = false;
    for (const FileValue& file : files) {
      shared = shared || CompareTextIgnoringCase(file.path.substr(3), name) == 0;
    }
    if (!shared) files.push_back({u"/d/" + name, input.crcs[i]});
  }

  const KnownChecksums known(data, CompareTextIgnoringCase);
  const DataCheck check = CheckAgainstData(known, files);
  const std::string updated = UpdatedData(data, known, files, check);
  Require(check.UpToDate() == (updated == data.Bytes()), "touched only when something is added");

  const UpdaterData after(updated, "\n");
  Require(after.Encoding() == data.Encoding(), "the encoding stays");
  Require(updated.size() < 2 || data.Bytes().size() < 2 ||
              updated.substr(0, 2) == data.Bytes().substr(0, 2),
          "the mark stays");
  Require(KeepsEveryLine(data, after) &&
              std::string_view(updated).ends_with(data.Bytes().substr(data.TextEnd())),
          "every old line stays, in its order");

  const KnownChecksums knownAfter(after, CompareTextIgnoringCase);
  const DataCheck checkAfter = CheckAgainstData(knownAfter, files);
  Require(checkAfter.UpToDate(), "a check after the update knows every checksum");
  Require(UpdatedData(after, knownAfter, files, checkAfter) == updated,
          "a second update adds nothing");
  return 0;
}
