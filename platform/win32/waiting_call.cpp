#include "platform/waiting_call.h"

#include <windows.h>

namespace sumvane {
namespace {

// Owns a handle to the thread, which stays valid after the thread ends.
class Win32WaitingCall final : public WaitingCall {
 public:
  explicit Win32WaitingCall(HANDLE thread) : thread_(thread) {}
  ~Win32WaitingCall() override { CloseHandle(thread_); }
  Win32WaitingCall(const Win32WaitingCall&) = delete;
  Win32WaitingCall& operator=(const Win32WaitingCall&) = delete;

  // Ends a synchronous ReadFile or CreateFileW waiting on that thread with
  // ERROR_OPERATION_ABORTED.
  void Cancel() override { CancelSynchronousIo(thread_); }

 private:
  HANDLE thread_;
};

}  // namespace

std::unique_ptr<WaitingCall> WaitingCall::OfThisThread() {
  // CancelSynchronousIo needs the right to end the thread.
  const HANDLE thread = OpenThread(THREAD_TERMINATE, FALSE, GetCurrentThreadId());
  if (!thread) return nullptr;
  return std::make_unique<Win32WaitingCall>(thread);
}

}  // namespace sumvane
