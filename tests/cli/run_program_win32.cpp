#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "cli/run_program.h"
#include "platform/utf.h"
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

std::string Utf8Of(const std::wstring& text) {
  return Utf16ToUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

// "CreateProcessW failed with error 2 (The system cannot find the file specified.)".
std::string Failure(const char* call, DWORD error) {
  wchar_t* words = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::wstring text(words ? words : L"", length);
  LocalFree(words);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  return std::string(call) + " failed with error " + std::to_string(error) + " (" +
         (text.empty() ? "no text for it" : Utf8Of(text)) + ")";
}

// One attempt at running `commandLine`: its result, or why it could not be run.
struct Attempt {
  ProgramResult result;
  std::string failure;  // empty when the program ran and its status was read
  // The system would not start the program, for a reason its file does not explain.
  bool startRefused = false;
};

// Errors that the program's file or folder explains, which a second start would meet again.
bool ExplainedByTheFile(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
      return true;
    default:
      return false;
  }
}

std::string ElapsedSince(std::chrono::steady_clock::time_point start) {
  return std::to_string((std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1)) +
         " ms";
}

Attempt RunOnce(const std::filesystem::path& program, std::wstring commandLine,
                const std::filesystem::path& workingFolder, OutputTo output) {
  const TempFolder streams;
  Attempt attempt;
  {
    const OwnedHandle out(CreateInheritable(
        streams.Root() / "out", output == OutputTo::ReadOnlyHandle ? GENERIC_READ : GENERIC_WRITE));
    if (out.get() == INVALID_HANDLE_VALUE) {
      attempt.failure = Failure("CreateFileW of the output's file", GetLastError());
      return attempt;
    }
    const OwnedHandle err(CreateInheritable(streams.Root() / "err"));
    if (err.get() == INVALID_HANDLE_VALUE) {
      attempt.failure = Failure("CreateFileW of the error output's file", GetLastError());
      return attempt;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), commandLine.data(), nullptr,
                        nullptr, TRUE, 0, nullptr, workingFolder.c_str(), &startup, &process)) {
      const DWORD error = GetLastError();
      attempt.failure = Failure("CreateProcessW", error);
      attempt.startRefused = !ExplainedByTheFile(error);
      return attempt;
    }
    const OwnedHandle processHandle(process.hProcess);
    const OwnedHandle threadHandle(process.hThread);
    // Wine starts a Unix program as such and hands back no process to wait on: it is under
    // way, with no status to tell.
    if (!process.hProcess) {
      attempt.result.err = "started as a Unix program, with no process handle to wait on";
      return attempt;
    }
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0) {
      attempt.failure = Failure("WaitForSingleObject on the program", GetLastError());
      return attempt;
    }
    DWORD status = 0;
    if (!GetExitCodeProcess(process.hProcess, &status)) {
      attempt.failure = Failure("GetExitCodeProcess", GetLastError());
      return attempt;
    }
    attempt.result.status = static_cast<int>(status);
  }
  attempt.result.out = ReadWholeFile(streams.Root() / "out");
  attempt.result.err = ReadWholeFile(streams.Root() / "err");
  return attempt;
}

// `commandLine` run as it stands, its program found by the system's search when `program` is
// empty. A program that could not be run fails the test with the reason, and the result has
// status -1 and no output. A start that the system refused for a reason the program's file
// does not explain is tried once more, and the retry named in the test's log: under Wine on
// a loaded machine such a start has been seen to fail now and then, though every other start of
// the same program went through.
ProgramResult RunCommandLine(const std::filesystem::path& program, const std::wstring& commandLine,
                             const std::filesystem::path& workingFolder, OutputTo output) {
  const std::string running =
      "running " + Utf8Of(commandLine) + " in " + Utf8Of(workingFolder.wstring());
  auto started = std::chrono::steady_clock::now();
  Attempt attempt = RunOnce(program, commandLine, workingFolder, output);
  if (attempt.startRefused) {
    std::cerr << "run_program: start retried once: " << attempt.failure << " after "
              << ElapsedSince(started) << ", " << running << std::endl;
    started = std::chrono::steady_clock::now();
    attempt = RunOnce(program, commandLine, workingFolder, output);
  }
  if (!attempt.failure.empty()) {
    ADD_FAILURE() << attempt.failure << " after " << ElapsedSince(started) << ", " << running;
  } else if (attempt.result.out.empty() && attempt.result.err.empty() &&
             static_cast<DWORD>(attempt.result.status) >= 0xC0000000) {
    // A status of the system's own, and not a word: the program most likely never reached its
    // main. Said here, since the test only sees a status it did not expect.
    std::cerr << "run_program: the program ended with status 0x" << std::hex
              << static_cast<DWORD>(attempt.result.status) << std::dec << " after "
              << ElapsedSince(started) << " and wrote nothing, " << running << std::endl;
  }
  return attempt.result;
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<Path>& arguments,
                         const std::filesystem::path& workingFolder, OutputTo output) {
  std::wstring commandLine = Quoted(program.wstring());
  for (const Path& a : arguments) {
    commandLine += L" " + Quoted(std::wstring(a.begin(), a.end()));
  }
  return RunCommandLine(program, commandLine, workingFolder, output);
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
