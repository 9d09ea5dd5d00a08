// Stands in for git in the walk-through typed into cmd under Wine, which cannot start the Linux
// git: appends its command line, as cmd handed it on and less its own name, to the file that
// WALK_GIT_RECORD names, for the test to run with git once cmd is done.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The command line after the program's own name, quoted or not.
const wchar_t* Arguments(const wchar_t* line) {
  const wchar_t end = *line == L'"' ? L'"' : L' ';
  if (*line == L'"') ++line;
  while (*line != L'\0' && *line != end) ++line;
  if (*line == L'"') ++line;
  while (*line == L' ') ++line;
  return line;
}

}  // namespace

int wmain() {
  const wchar_t* record = _wgetenv(L"WALK_GIT_RECORD");
  if (record == nullptr) return 2;
  const wchar_t* arguments = Arguments(GetCommandLineW());
  const int size = WideCharToMultiByte(CP_UTF8, 0, arguments, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size > 0 ? size - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, arguments, -1, utf8.data(), size, nullptr, nullptr);
  const std::unique_ptr<std::FILE, FileCloser> file(_wfopen(record, L"ab"));
  if (!file) return 2;
  std::fputs((utf8 + "\n").c_str(), file.get());
  return 0;
}
