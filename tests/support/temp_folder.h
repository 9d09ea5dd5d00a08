#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace sumvane::testing {

// A fresh folder of real files, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  Path PathOf(std::u16string_view name) const;
  // Writes a file below the root and returns its full path.
  Path Write(std::u16string_view name, std::string_view content);
  Path Write(std::u16string_view name, const std::vector<std::uint8_t>& content);

 private:
  std::filesystem::path root_;
};

// The whole content of a file, as bytes.
std::string ReadWholeFile(const std::filesystem::path& file);

std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed);
// The same bytes as a string, for the fake file system's contents.
std::string RandomText(std::size_t count, std::uint32_t seed);

}  // namespace sumvane::testing
