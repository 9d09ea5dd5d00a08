#pragma once

#include <memory>

namespace sumvane {

// The call into the file system that one thread may be waiting in, as another thread sees it:
// a read of a share that stopped answering can wait for minutes, and the thread that gave up
// on it asks the system to end the wait. Asking is all it does: a call that started just after
// the request, or a system that cannot cancel it, still waits, and the caller must not depend
// on the answer.
class WaitingCall {
 public:
  virtual ~WaitingCall() = default;
  // Asks the system to end the call the thread waits in now, if any; safe after it ended.
  virtual void Cancel() = 0;

  // The calling thread's; nothing where the system cannot cancel another thread's call.
  static std::unique_ptr<WaitingCall> OfThisThread();
};

}  // namespace sumvane
