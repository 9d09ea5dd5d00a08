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

// A pace whose turn is taken after the question (Turned), at the end of the work it paces, and
// whose interval may follow what that work cost: when the next is due, and how long until then.
TEST(IntervalPace, ATurnTakenAtItsEndWaitsItsIntervalFromThere) {
  IntervalPace pace(100ms, 40ms);
  const struct {
    int ms;
    int turnedAt;  // Turned at this moment after the questions, when not negative
    int interval;  // the interval given with Turned, when positive
    bool due;
    int until;
  } steps[] = {
      {0, -1, 0, false, 100}, {99, -1, 0, false, 1},   {100, -1, 0, true, 0},
      {100, -1, 0, true, 0},  // asking alone takes no turn
      {130, 130, 0, true, 0}, {169, -1, 0, false, 1},  {170, 175, 0, true, 0},
      {214, -1, 0, false, 1}, {215, 220, 90, true, 0}, {309, -1, 0, false, 1},
      {310, 310, 0, true, 0}, {399, -1, 0, false, 1},  {400, -1, 0, true, 0},
  };
  for (const auto& s : steps) {
    const std::chrono::milliseconds elapsed(s.ms);
    EXPECT_EQ(pace.DueAt(elapsed), s.due) << s.ms;
    EXPECT_EQ(pace.Until(elapsed), std::chrono::milliseconds(s.until)) << s.ms;
    if (s.turnedAt < 0) continue;
    if (s.interval > 0) {
      pace.Turned(std::chrono::milliseconds(s.turnedAt), std::chrono::milliseconds(s.interval));
    } else {
      pace.Turned(std::chrono::milliseconds(s.turnedAt));
    }
  }
  // A turn before the quiet time is over still waits for it.
  IntervalPace early(100ms, 40ms);
  early.Turned(10ms);
  EXPECT_FALSE(early.DueAt(99ms));
  EXPECT_EQ(early.Until(50ms), 50ms);
  EXPECT_TRUE(early.DueAt(100ms));
  // Without a quiet time the first turn is due at once.
  IntervalPace eager(0ms, 40ms);
  EXPECT_TRUE(eager.DueAt(0ms));
  EXPECT_EQ(eager.Until(0ms), 0ms);
}

}  // namespace
}  // namespace sumvane
