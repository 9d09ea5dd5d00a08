#include <utility>
#include <vector>

#include "cli/native_file_services.h"
#include "cli/standard_stream.h"
#include "cli/sumvane_cli.h"
#include "platform/native_file_system.h"
#include "platform/win32/library_search.h"
#include "platform/win32/wide_text.h"

// The wide entry point: arguments arrive in UTF-16, whatever the code page, so every name
// survives.
int wmain(int argc, wchar_t** argv) {
  // Before anything can load a library; where the system cannot do it, the run goes on as it
  // would anyway.
  sumvane::LoadLibrariesFromTheSystemFolderOnly();
  std::vector<sumvane::Path> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(sumvane::AsUtf16(argv[i]));
  sumvane::StandardStream out(sumvane::StandardStream::Which::Output);
  sumvane::StandardStream err(sumvane::StandardStream::Which::Error);
  // Names from the command line or a list mean what they mean to the shell that gave them.
  sumvane::NativeFileServices disk(sumvane::SystemFolderView::Shell);
  sumvane::NativeFileSystem files(sumvane::SystemFolderView::Shell);
  return sumvane::RunSumvaneCli(std::move(arguments), out, err, disk, files);
}
