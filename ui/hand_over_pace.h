#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "ui/tick_clock.h"

namespace sumvane {

// When blocks held back from the text area are due to be handed over. The edit control's
// cost per change grows with the length of its text, so handing over every block of a run of
// many small files would cost time quadratic in the report's length. Instead the next
// hand-over waits at least MinimumInterval, and CostShare times as long as the last one took:
// the control's work stays about a fixed share of the run however long the text grows, and a
// long read still shows the blocks before it within a moment. Held-back text of MaximumHeld
// code units is due at once: it is a second copy of the report, and the control's cost per
// character grows with the size of one change. The clock is the window run's, which it reads
// once per read for both this pace and its own.
class HandOverPace {
 public:
  using Clock = TickClock;
  static constexpr std::chrono::milliseconds MinimumInterval{50};
  static constexpr int CostShare = 4;
  static constexpr std::size_t MaximumHeld = std::size_t{1} << 20;

  // The first hand-over is due at once: the first block of a run shows without delay.
  bool Due(Clock::time_point now, std::size_t heldLength) const {
    return heldLength >= MaximumHeld || now - lastEnd_ >= interval_;
  }

  void HandedOver(Clock::time_point start, Clock::time_point end) {
    lastEnd_ = end;
    interval_ = std::max<Clock::duration>(MinimumInterval, (end - start) * CostShare);
  }

 private:
  Clock::time_point lastEnd_{};
  Clock::duration interval_ = MinimumInterval;
};

}  // namespace sumvane
