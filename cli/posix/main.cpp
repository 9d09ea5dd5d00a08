#include <csignal>
#include <utility>
#include <vector>

#include "cli/native_file_services.h"
#include "cli/standard_stream.h"
#include "cli/sumvane_cli.h"
#include "platform/native_file_system.h"
#include "platform/utf.h"

// Arguments are bytes; the lossless UTF-16 form gives every one of them back unchanged.
int main(int argc, char** argv) {
  std::vector<sumvane::Path> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 1; i < argc; ++i) arguments.push_back(sumvane::Utf8ToUtf16(argv[i]));
  // A reader that has gone makes the write fail, so that the program names it and ends with
  // status 1 like any output it could not write, instead of being killed with no word.
  std::signal(SIGPIPE, SIG_IGN);
  // So too a file grown past the size limit: the write fails, and the file beside the output
  // is removed, where the signal would kill the program and leave it behind.
  std::signal(SIGXFSZ, SIG_IGN);
  sumvane::StandardStream out(sumvane::StandardStream::Which::Output);
  sumvane::StandardStream err(sumvane::StandardStream::Which::Error);
  // Names from the command line or a list mean what they mean to the shell that gave them.
  sumvane::NativeFileServices disk(sumvane::SystemFolderView::Shell);
  sumvane::NativeFileSystem files(sumvane::SystemFolderView::Shell);
  return sumvane::RunSumvaneCli(std::move(arguments), out, err, disk, files);
}
