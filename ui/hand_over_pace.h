#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "core/interval_pace.h"
#include "ui/tick_clock.h"

namespace sumvane {

// When blocks held back from the text area are due to be handed over, how much of them at a
// time, and when the area is drawn anew. The edit control's cost per change grows with the
// length of its text, so handing over every block of a run of many small files would cost time
// quadratic in the report's length. Instead the next hand-over waits at least MinimumInterval,
// and CostShare times as long as the last one took: the control's work stays about a fixed share
// of the run however long the text grows, and a long read still shows the blocks before it
// within a moment. Held-back text of MaximumHeld code units is due at once: it is a second copy
// of the report, and the control's cost per character grows with the size of one change. The
// clock is the window run's, which it reads once per read for both this pace and its own.
//
// The window does not look at its messages while the control works, so one hand-over gives the
// control at most a slice that it takes in about SliceTime. The slice starts at FirstSlice code
// units and follows what the control was seen to take; the clock's steps of up to 16 ms say
// little of a short hand-over, so the slice at most doubles from one to the next. Part of a
// change's cost does not shrink with the slice, as the control also pays for the text it holds;
// once that part alone nears SliceTime, shrinking the slice would only multiply the hand-overs,
// so a slice is never shorter than a TextShare-th of the text.
//
// Drawing the area costs the control a time that grows with its whole text, not with the change
// (docs/performance.md has the figures), so it has a pace of its own: after a hand-over the area
// is drawn anew once CostShare times the last drawing's time has passed since it, and at least
// MinimumDrawInterval, often enough to watch the blocks arrive.
class HandOverPace {
 public:
  static constexpr std::chrono::milliseconds MinimumInterval{50};
  static constexpr int CostShare = 4;
  static constexpr std::size_t MaximumHeld = std::size_t{1} << 20;
  static constexpr std::chrono::milliseconds SliceTime{50};
  static constexpr std::size_t FirstSlice = std::size_t{1} << 13;
  static constexpr std::size_t SmallestSlice = std::size_t{1} << 10;
  static constexpr std::size_t TextShare = 32;
  static constexpr std::chrono::milliseconds MinimumDrawInterval{250};

  // The first hand-over is due at once: the first block of a run shows without delay.
  bool Due(TickClock::time_point now, std::size_t heldLength) const {
    return heldLength >= MaximumHeld || handOver_.DueAt(SinceEpoch(now));
  }

  // Drawing the area anew is due after a hand-over once CostShare times the last drawing's time,
  // and MinimumDrawInterval, have passed since it; at once the first time.
  bool DrawDue(TickClock::time_point now) const { return draw_.DueAt(SinceEpoch(now)); }
  void Drawn(TickClock::time_point start, TickClock::time_point end) {
    draw_.Turned(SinceEpoch(end), NextInterval(MinimumDrawInterval, end - start));
  }

  // The most code units that the next hand-over gives the control.
  std::size_t SliceLength() const { return slice_; }

  // `length` code units were handed over from `start` to `end`; the control then held
  // `textLength` of them.
  void HandedOver(TickClock::time_point start, TickClock::time_point end, std::size_t length,
                  std::size_t textLength) {
    const TickClock::duration took = end - start;
    handOver_.Turned(SinceEpoch(end), NextInterval(MinimumInterval, took));
    // Only a full slice tells what a slice costs; a short one's time is mostly the call's own.
    if (length >= slice_) {
      if (took <= SliceTime / 2) {
        slice_ *= 2;
      } else if (took > SliceTime) {
        const auto share = static_cast<double>(SliceTime.count()) /
                           std::chrono::duration<double, std::milli>(took).count();
        slice_ = static_cast<std::size_t>(static_cast<double>(slice_) * share);
      }
    }
    const std::size_t shortest = std::max(SmallestSlice, textLength / TextShare);
    slice_ = std::min(std::max(slice_, shortest), MaximumHeld);
  }

 private:
  // Neither pace has a quiet time, so it counts from the clock's own epoch.
  static IntervalPace::Elapsed SinceEpoch(TickClock::time_point now) {
    return now.time_since_epoch();
  }
  // What waits after a change that took `took`: CostShare times as long, and at least `least`.
  static IntervalPace::Elapsed NextInterval(TickClock::duration least, TickClock::duration took) {
    return std::max<TickClock::duration>(least, took * CostShare);
  }

  IntervalPace handOver_{IntervalPace::Elapsed::zero(), MinimumInterval};
  std::size_t slice_ = FirstSlice;
  IntervalPace draw_{IntervalPace::Elapsed::zero(), MinimumDrawInterval};
};

}  // namespace sumvane
