#pragma once
// Real files in a fresh folder and the blocks they should get, worked out with zlib, for the
// tests that run sumvane-cli on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/run_program.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {

#ifdef _WIN32
constexpr std::string_view NativeLineEnd = "\r\n";
#else
constexpr std::string_view NativeLineEnd = "\n";
#endif

inline std::string Utf8(std::u16string_view text) {
  const std::u8string bytes = std::filesystem::path(text).u8string();
  return std::string(bytes.begin(), bytes.end());
}

inline std::string Bytes(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Real files in a fresh folder, and the program run with that folder as its current one.
class SumvaneCli : public ::testing::Test {
 protected:
  SumvaneCli() {
    for (const auto& [name, content] : std::map<std::u16string, std::string>{
             {u"A.txt", "abc"},
             {u"b.txt", Bytes(testing::RandomBytes(1000, 1))},
             {u"c.txt", ""},
             {u"Ünïcödé 日本.txt", Bytes(testing::RandomBytes(2 * 65521, 2))},
             {u"sub/deep.bin", Bytes(testing::RandomBytes(70000, 3))},
             {u"-dash.txt", "dash"}}) {
      Add(name, content);
    }
  }

  void Add(std::u16string_view name, const std::string& content) {
    folder_.Write(name, content);
    contents_[std::filesystem::path(name).filename().u16string()] = content;
  }

  Path In(std::u16string_view name) const { return folder_.PathOf(name); }

  testing::ProgramResult Run(const std::vector<Path>& arguments,
                             testing::OutputTo output = testing::OutputTo::File) const {
    return testing::RunProgram(testing::BesideThisProgram(SUMVANE_CLI_FROM_TESTS), arguments,
                               folder_.Root(), output);
  }

  // The blocks of the named files, worked out here with zlib.
  std::string Blocks(const std::vector<std::u16string>& names,
                     std::string_view lineEnd = NativeLineEnd,
                     std::string_view localVersion = "={LOCALVERSION?}") const {
    std::string text;
    for (const auto& name : names) {
      const std::string& content = contents_.at(name);
      const std::uint32_t crc = testing::ZlibCrc32(content);
      text.append("[").append(Utf8(name)).append("]").append(lineEnd);
      text.append(std::to_string(crc)).append(localVersion).append(lineEnd).append(lineEnd);
    }
    return text;
  }

  // Every name under the folder, to show that a run wrote nothing.
  std::vector<std::filesystem::path> FolderEntries() const {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Root())) {
      entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  testing::TempFolder folder_;
  std::map<std::u16string, std::string> contents_;
};

namespace testing {

// The places this platform can offer standard output that refuse every write.
struct RefusingOutput {
  const char* what;
  OutputTo output;
};
std::vector<RefusingOutput> RefusingOutputs();

// A file of `folder`, or of the system, that is there but cannot be read while this lives.
class UnreadableFile {
 public:
  explicit UnreadableFile(TempFolder& folder);
  bool IsHeld() const { return held_ != nullptr; }
  const Path& FullPath() const { return path_; }

 private:
  Path path_;
  std::shared_ptr<void> held_;  // whatever keeps it unreadable, released at the end
};

}  // namespace testing

// The lines that name paths passed over, each for the reason `why`.
inline constexpr std::string_view NoSuchFile = "no such file";
inline constexpr std::string_view AFolder = "a folder (use -r for the files under it)";
inline std::string PassedOver(const std::vector<Path>& paths, std::string_view why = NoSuchFile) {
  std::string lines;
  for (const Path& path : paths) {
    lines += "sumvane-cli: passed over, " + std::string(why) + ": " + Utf8(path) + "\n";
  }
  return lines;
}

}  // namespace sumvane
