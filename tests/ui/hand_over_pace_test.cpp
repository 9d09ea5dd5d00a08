#include "ui/hand_over_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

namespace sumvane::testing {
namespace {

using namespace std::chrono_literals;
using Clock = HandOverPace::Clock;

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
    pace.HandedOver(t0, t0 + c.cost);
    EXPECT_EQ(pace.Due(t0 + c.cost + c.sinceEnd, c.held), c.due)
        << "cost " << c.cost.count() << ", since " << c.sinceEnd.count() << ", held " << c.held;
  }
}

}  // namespace
}  // namespace sumvane::testing
