#pragma once

#include <chrono>

namespace sumvane {

// The system's tick count, in milliseconds. It is read from memory that the system keeps
// current, while the precise clock is a call into the system on every read (90 ns under
// Wine): the run asks after each of its 16,000 reads of a GiB. A tick of up to 16 ms is fine
// for a pace of 25 ms.
struct TickClock {
  using duration = std::chrono::milliseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<TickClock>;
  static constexpr bool is_steady = true;
  static time_point now() noexcept;
};

// When a report run, which holds the window's one thread, turns to the window. Windows calls a
// window that has not looked at its messages for five seconds "Not Responding", and a user
// sees a stuck window well before that; so the run looks at them every QueueInterval. The look
// is paced by time, not by piece or by file, so that its cost stays the same whether a run
// reads a few large files or many small ones. A run that ends within ShowAfter looks as if it
// had never let go: until then only messages that others sent and wait on are answered, and
// the window neither shows progress nor takes input. From then on it takes every message, and
// its progress is told every DisplayInterval.
class RunPace {
 public:
  using Clock = TickClock;
  static constexpr std::chrono::milliseconds QueueInterval{25};
  static constexpr std::chrono::milliseconds ShowAfter{500};
  static constexpr std::chrono::milliseconds DisplayInterval{150};

  explicit RunPace(Clock::time_point start) : start_(start), lastLook_(start) {}

  // True at most once every QueueInterval; the caller then looks.
  bool LookDue(Clock::time_point now) {
    if (now - lastLook_ < QueueInterval) return false;
    lastLook_ = now;
    return true;
  }
  bool Shown(Clock::time_point now) const { return now - start_ >= ShowAfter; }
  // True at most once every DisplayInterval once the run is shown, and at once when it is first
  // shown.
  bool DisplayDue(Clock::time_point now) {
    if (!Shown(now) || (displayed_ && now - lastDisplay_ < DisplayInterval)) return false;
    displayed_ = true;
    lastDisplay_ = now;
    return true;
  }

 private:
  Clock::time_point start_;
  Clock::time_point lastLook_;
  Clock::time_point lastDisplay_{};
  bool displayed_ = false;
};

}  // namespace sumvane
