#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/run_program.h"
#include "platform/utf.h"
#include "support/temp_folder.h"

namespace sumvane::testing {

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<Path>& arguments,
                         const std::filesystem::path& workingFolder) {
  const TempFolder streams;
  const auto outFile = streams.Root() / "out";
  const auto errFile = streams.Root() / "err";
  std::vector<std::string> texts{program.native()};
  for (const Path& a : arguments) texts.push_back(Utf16ToUtf8(a));
  std::vector<char*> argv;
  for (auto& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(workingFolder.c_str()) != 0) {
      ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProgramResult result;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  result.out = ReadWholeFile(outFile);
  result.err = ReadWholeFile(errFile);
  return result;
}

std::filesystem::path BesideThisProgram(const std::filesystem::path& relative) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative;
}

}  // namespace sumvane::testing
