#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "cli/run_program.h"
#include "platform/utf.h"
#include "support/temp_folder.h"

namespace sumvane::testing {
namespace {

// Opened before the fork, so that a pipe's reader is gone before the program's first write
// and no write can slip into the pipe first.
int OutputDescriptor(OutputTo output, const std::filesystem::path& file) {
  switch (output) {
    case OutputTo::File:
      return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    case OutputTo::DeviceFull:
      return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    case OutputTo::ClosedPipe: {
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
      ::close(ends[0]);
      return ends[1];
    }
  }
  return -1;
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<Path>& arguments,
                         const std::filesystem::path& workingFolder, OutputTo output) {
  const TempFolder streams;
  const auto outFile = streams.Root() / "out";
  const auto errFile = streams.Root() / "err";
  std::vector<std::string> texts{program.native()};
  for (const Path& a : arguments) texts.push_back(Utf16ToUtf8(a));
  std::vector<char*> argv;
  for (auto& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);

  const int out = OutputDescriptor(output, outFile);
  const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t child = out < 0 || err < 0 ? -1 : ::fork();
  if (child == 0) {
    // A closed pipe meets the program as a shell would hand it over, whatever this test
    // program's own handling of SIGPIPE.
    // Root reads past any permission; without these two powers it meets them as a user
    // does, so that a folder can be made unreadable to the program. Others have no such power
    // to drop, and the calls fail harmlessly.
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    if (::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::signal(SIGPIPE, SIG_DFL) == SIG_ERR ||
        ::chdir(workingFolder.c_str()) != 0) {
      ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (out >= 0) ::close(out);
  if (err >= 0) ::close(err);
  ProgramResult result;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  result.out = ReadWholeFile(outFile);
  result.err = ReadWholeFile(errFile);
  return result;
}

ProgramResult RunShellScript(const std::filesystem::path& script,
                             const std::filesystem::path& workingFolder) {
  return RunProgram("/bin/sh", {script.u16string()}, workingFolder);
}

std::filesystem::path BesideThisProgram(const std::filesystem::path& relative) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative;
}

}  // namespace sumvane::testing
