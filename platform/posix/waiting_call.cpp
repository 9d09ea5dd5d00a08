#include "platform/waiting_call.h"

namespace sumvane {

// A signal could interrupt a read, but a read of a network file system that waits on its server
// is often not interruptible, and the reading loop retries an interrupted read anyway: the
// thread that gave up on the call leaves it to end by itself.
std::unique_ptr<WaitingCall> WaitingCall::OfThisThread() {
  return nullptr;
}

}  // namespace sumvane
