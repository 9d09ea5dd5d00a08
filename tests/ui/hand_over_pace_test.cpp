#include "ui/hand_over_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

namespace sumvane::testing {
namespace {

using namespace std::chrono_literals;
using Clock = TickClock;

TEST(HandOverPace, WaitsAtLeastFiftyMillisecondsAndFourTimesTheLastCostUnlessMuchIsHeld) {
  const Clock::time_point t0 = Clock::time_point{} + 1000s;
  HandOverPace fresh;
  EXPECT_TRUE(fresh.Due(t0, 1)) << "the first block of a run is shown at once";

  const struct {
    Clock::duration cost;
    Clock::duration sinceEnd;
    std::size_t held;
    bool due;
  } cases[] = {
      {1ms, 49ms, 100, false},
      {1ms, 50ms, 100, true},
      {30ms, 119ms, 100, false},
      {30ms, 120ms, 100, true},
      {1s, 3999ms, 100, false},
      {1s, 4s, 100, true},
      {1s, 1ms, HandOverPace::MaximumHeld - 1, false},
      {1s, 1ms, HandOverPace::MaximumHeld, true},
  };
  for (const auto& c : cases) {
    HandOverPace pace;
    pace.HandedOver(t0, t0 + c.cost, 1, 1);
    EXPECT_EQ(pace.Due(t0 + c.cost + c.sinceEnd, c.held), c.due)
        << "cost " << c.cost.count() << ", since " << c.sinceEnd.count() << ", held " << c.held;
  }
}

// A slice that the control took in well under SliceTime doubles, one that took longer shrinks
// to what SliceTime would hold, never below SmallestSlice nor a TextShare-th of the control's
// text; a short last piece tells nothing.
TEST(HandOverPace, TheSliceFollowsWhatTheControlTookForAFullSlice) {
  const Clock::time_point t0 = Clock::time_point{} + 1000s;
  constexpr std::size_t first = HandOverPace::FirstSlice;
  constexpr std::size_t share = HandOverPace::TextShare;
  const struct {
    Clock::duration cost;
    std::size_t length;
    std::size_t text;
    std::size_t slice;
  } cases[] = {
      {0ms, first, first, 2 * first},
      {16ms, first, first, 2 * first},
      {25ms, first, first, 2 * first},
      {32ms, first, first, first},
      {50ms, first, first, first},
      {100ms, first, first, first / 2},
      {400ms, first, first, first / 8},
      {60s, first, first, HandOverPace::SmallestSlice},
      {400ms, first - 1, first, first},
      {0ms, first - 1, first, first},
      // The text's own share: the control pays for it at every change however short.
      {400ms, first, share * first / 2, first / 2},
      {60s, first, share * first * 3, first * 3},
      {0ms, first - 1, share * first * 3, first * 3},
      {0ms, first, share * HandOverPace::MaximumHeld * 2, HandOverPace::MaximumHeld},
  };
  for (const auto& c : cases) {
    HandOverPace pace;
    EXPECT_EQ(pace.SliceLength(), first);
    pace.HandedOver(t0, t0 + c.cost, c.length, c.text);
    EXPECT_EQ(pace.SliceLength(), c.slice)
        << "cost " << c.cost.count() << ", length " << c.length << ", text " << c.text;
  }

  HandOverPace growing;
  for (int i = 0; i < 20; ++i) growing.HandedOver(t0, t0, growing.SliceLength(), 0);
  EXPECT_EQ(growing.SliceLength(), HandOverPace::MaximumHeld);
}

// The area is drawn at once the first time, then once MinimumDrawInterval has passed since the
// last drawing and CostShare times as long as it took.
TEST(HandOverPace, DrawsOnAPaceOfItsOwn) {
  const Clock::time_point t0 = Clock::time_point{} + 1000s;
  EXPECT_TRUE(HandOverPace{}.DrawDue(t0));
  const struct {
    Clock::duration cost;
    Clock::duration sinceEnd;
    bool due;
  } cases[] = {
      {1ms, 249ms, false},
      {1ms, 250ms, true},
      {100ms, 399ms, false},
      {100ms, 400ms, true},
  };
  for (const auto& c : cases) {
    HandOverPace pace;
    pace.Drawn(t0, t0 + c.cost);
    EXPECT_EQ(pace.DrawDue(t0 + c.cost + c.sinceEnd), c.due)
        << "cost " << c.cost.count() << ", since " << c.sinceEnd.count();
  }
}

}  // namespace
}  // namespace sumvane::testing
