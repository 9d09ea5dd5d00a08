/*
 * Turns COM results into text a user can read and starts COM on a thread. DescribeResult looks in
 * the table of known results first, then treats the value as a wrapped Win32 error, and last asks
 * the system about the whole value. ComError puts the attempted action in front of that text.
 */
#include "widgets/com.h"

#include <cstdio>

#include "widgets/win32_error.h"

namespace sumvane::widgets {
namespace {

struct KnownResult {
  HRESULT value;
  const char* name;
  const char* sentence;
};

// The failures the shell's dialogs are known to report, in words for the user.
constexpr KnownResult KnownResults[] = {
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "There is not enough memory."},
    {E_INVALIDARG, "E_INVALIDARG", "A value handed to the system is not valid."},
    {E_ACCESSDENIED, "E_ACCESSDENIED", "Access is denied."},
    {E_HANDLE, "E_HANDLE", "A handle handed to the system is not valid."},
    {E_POINTER, "E_POINTER", "A pointer handed to the system is not valid."},
    {E_FAIL, "E_FAIL", "The system reports a failure without saying what failed."},
    {E_UNEXPECTED, "E_UNEXPECTED", "The call came at a moment the system did not expect it."},
    {E_NOTIMPL, "E_NOTIMPL", "This system does not implement the call."},
    {E_NOINTERFACE, "E_NOINTERFACE", "The object does not offer the interface asked for."},
    {E_ABORT, "E_ABORT", "The operation was aborted."},
    {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG", "The component is not registered on this system."},
    {CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED", "COM is not initialized on this thread."},
    {RPC_E_CHANGED_MODE, "RPC_E_CHANGED_MODE",
     "This thread already runs COM in a multithreaded apartment, where the shell's dialogs do "
     "not run."},
};

std::string SystemSentence(DWORD code) {
  const std::string text = SystemErrorText(code);
  return text.empty() ? "The system gives no explanation for this code." : text;
}

std::string Hex(HRESULT result) {
  char text[16];
  // Eight digits with "0x" and the null take 11 of the 16 characters.
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

}  // namespace

std::string DescribeResult(HRESULT result) {
  // The table must come before the Win32 test: E_ACCESSDENIED (0x80070005) has the Win32 facility
  // too and would otherwise lose its name.
  for (const KnownResult& known : KnownResults) {
    if (known.value == result) return known.name + (" (" + Hex(result) + "): ") + known.sentence;
  }
  // A Win32 error code in HRESULT form: the system's own words for that code are the right ones.
  if (HRESULT_FACILITY(result) == FACILITY_WIN32) {
    // The low 16 bits are the Win32 code: 0x80070020 gives 32, shown as "HRESULT_FROM_WIN32(32)
    // (0x80070020): " and the system's sentence.
    const DWORD code = HRESULT_CODE(result);
    return "HRESULT_FROM_WIN32(" + std::to_string(code) + ") (" + Hex(result) +
           "): " + SystemSentence(code);
  }
  return Hex(result) + ": " + SystemSentence(static_cast<DWORD>(result));
}

ComError::ComError(std::string_view action, HRESULT result)
    : std::runtime_error(std::string(action) + ": " + DescribeResult(result)) {}

ComApartment::ComApartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // S_FALSE, for a thread already in such an apartment, is no failure and still needs its
  // CoUninitialize. Throwing keeps the destructor from running, so a failed start is not matched
  // by one.
  if (FAILED(result)) throw ComError("Cannot start COM on this thread", result);
}

}  // namespace sumvane::widgets
