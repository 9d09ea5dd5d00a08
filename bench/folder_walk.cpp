// The -r walk alone, as sumvane-cli does it before anything is read: folder_walk TREE THREADS
// prints the files found. For hyperfine at 1 and at more threads (docs/performance.md).
#include <cstdlib>
#include <iostream>
#include <string>

#include "cli/native_file_services.h"
#include "cli/path_expansion.h"
#include "platform/utf.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: folder_walk TREE THREADS\n";
    return 2;
  }
  sumvane::NativeFileServices disk(sumvane::SystemFolderView::Shell);
  const unsigned threads = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  const sumvane::ExpandedPaths expanded = sumvane::ExpandPaths(
      {sumvane::Utf8ToUtf16(argv[1])}, true, sumvane::Exclusions(), disk, threads);
  std::cout << expanded.files.size() << " files, " << expanded.unreadableFolders.size()
            << " folders not read\n";
  return 0;
}
