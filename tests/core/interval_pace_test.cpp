#include "core/interval_pace.h"

#include <gtest/gtest.h>

#include <chrono>

namespace sumvane {
namespace {

using namespace std::chrono_literals;

// One pace's questions in time order, on a fake clock of milliseconds since the start: whether
// the quiet time is over, and whether a turn is due (asking takes it).
TEST(IntervalPace, QuietAtFirstThenAtMostOncePerIntervalAndAtOnceAfterAgain) {
  IntervalPace pace(500ms, 150ms);
  const struct {
    int ms;
    bool again;  // Again() is called before the question
    bool begun, due;
  } steps[] = {
      {-5, false, false, false},  // a start the clock has not reached yet
      {0, false, false, false},   {499, false, false, false}, {500, false, true, true},
      {501, false, true, false},  {649, false, true, false},  {650, false, true, true},
      {700, false, true, false},  {700, true, true, true},    {701, false, true, false},
      {849, false, true, false},  {850, false, true, true},   {5000, false, true, true},
      {5001, false, true, false},
  };
  for (const auto& s : steps) {
    if (s.again) pace.Again();
    const std::chrono::milliseconds elapsed(s.ms);
    EXPECT_EQ(pace.Begun(elapsed), s.begun) << s.ms;
    EXPECT_EQ(pace.Due(elapsed), s.due) << s.ms;
  }
}

// Without a quiet time of its own the first turn waits one interval, as a look at a queue
// that was looked at when the run began.
TEST(IntervalPace, AQuietTimeOfOneIntervalTurnsEveryIntervalFromTheStart) {
  IntervalPace pace(25ms, 25ms);
  const struct {
    int ms;
    bool due;
  } steps[] = {{0, false},  {24, false}, {25, true},  {30, false},
               {49, false}, {50, true},  {499, true}, {500, false}};
  for (const auto& s : steps) EXPECT_EQ(pace.Due(std::chrono::milliseconds(s.ms)), s.due) << s.ms;
}

}  // namespace
}  // namespace sumvane
