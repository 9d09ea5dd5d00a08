#include <windows.h>

#include "cli/run_program.h"
#include "support/temp_folder.h"

namespace sumvane::testing {
namespace {

// One argument as the C runtime's parser takes it apart again: quoted, with backslashes
// doubled only where they come before a quote.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

HANDLE CreateInheritable(const std::filesystem::path& file, DWORD access = GENERIC_WRITE) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(file.c_str(), access, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// `commandLine` run as it stands, its program found by the system's search when `program` is
// empty.
ProgramResult RunCommandLine(const std::filesystem::path& program, std::wstring commandLine,
                             const std::filesystem::path& workingFolder, OutputTo output) {
  const TempFolder streams;
  ProgramResult result;
  {
    const OwnedHandle out(CreateInheritable(
        streams.Root() / "out", output == OutputTo::ReadOnlyHandle ? GENERIC_READ : GENERIC_WRITE));
    const OwnedHandle err(CreateInheritable(streams.Root() / "err"));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), commandLine.data(), nullptr,
                        nullptr, TRUE, 0, nullptr, workingFolder.c_str(), &startup, &process)) {
      return result;
    }
    const OwnedHandle processHandle(process.hProcess);
    const OwnedHandle threadHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (GetExitCodeProcess(process.hProcess, &status)) result.status = static_cast<int>(status);
  }
  result.out = ReadWholeFile(streams.Root() / "out");
  result.err = ReadWholeFile(streams.Root() / "err");
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<Path>& arguments,
                         const std::filesystem::path& workingFolder, OutputTo output) {
  std::wstring commandLine = Quoted(program.wstring());
  for (const Path& a : arguments) {
    commandLine += L" " + Quoted(std::wstring(a.begin(), a.end()));
  }
  return RunCommandLine(program, std::move(commandLine), workingFolder, output);
}

ProgramResult RunShellScript(const std::filesystem::path& script,
                             const std::filesystem::path& workingFolder) {
  // cmd takes the rest of its line as it stands: no quoting of the switches.
  return RunCommandLine({}, L"cmd.exe /d /c \"" + script.wstring() + L"\"", workingFolder,
                        OutputTo::File);
}

std::filesystem::path BesideThisProgram(const std::filesystem::path& relative) {
  std::wstring name(32768, L'\0');
  name.resize(GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
  return std::filesystem::path(name).parent_path() / relative;
}

}  // namespace sumvane::testing
