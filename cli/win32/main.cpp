#include <utility>
#include <vector>

#include "cli/standard_stream.h"
#include "cli/sumvane_cli.h"

// The wide entry point: arguments arrive in UTF-16, whatever the code page, so every name
// survives.
int wmain(int argc, wchar_t** argv) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  std::vector<sumvane::Path> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  sumvane::StandardStream out(sumvane::StandardStream::Which::Output);
  sumvane::StandardStream err(sumvane::StandardStream::Which::Error);
  return sumvane::RunSumvaneCli(std::move(arguments), out, err);
}
