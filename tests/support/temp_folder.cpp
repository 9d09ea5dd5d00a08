/*
 * Creates a fresh folder under the system's temporary directory, writes test files into it and
 * removes the tree on destruction; helpers read a file back whole and make repeatable
 * pseudo-random content.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace sumvane::testing {

TempFolder::TempFolder() {
  std::random_device entropy;
  for (;;) {
    root_ = std::filesystem::temp_directory_path() / ("sumvane-test-" + std::to_string(entropy()));
    // False means that the folder already exists, so the loop draws another number; other errors
    // throw and end it.
    if (std::filesystem::create_directory(root_)) return;
  }
}

TempFolder::~TempFolder() {
  // With an error code, remove_all reports failure instead of throwing, which would terminate the
  // program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

Path TempFolder::PathOf(std::u16string_view name) const {
  return (root_ / std::filesystem::path(name)).u16string();
}

Path TempFolder::Write(std::u16string_view name, std::string_view content) {
  const auto path = root_ / std::filesystem::path(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  EXPECT_TRUE(out.good()) << path;
  return path.u16string();
}

Path TempFolder::Write(std::u16string_view name, const std::vector<std::uint8_t>& content) {
  return Write(name,
               std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(count);
  // Keeps the low 8 bits of each output; the standard fixes mt19937's sequence, so a seed repeats
  // its bytes on every platform.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
  return bytes;
}

std::string RandomText(std::size_t count, std::uint32_t seed) {
  const auto bytes = RandomBytes(count, seed);
  return {bytes.begin(), bytes.end()};
}

}  // namespace sumvane::testing
