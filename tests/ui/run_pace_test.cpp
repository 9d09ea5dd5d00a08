#include "ui/run_pace.h"

#include <gtest/gtest.h>

#include <string>

namespace sumvane {
namespace {

using namespace std::chrono_literals;

// One run's calls in time order: at each moment (ms after the start), whether the queue is due
// for a look, whether the run is shown, and whether its progress is due to be told.
TEST(RunPace, LooksOftenAndShowsARunOnlyAfterHalfASecond) {
  const RunPace::Clock::time_point start{};
  RunPace pace(start);
  const struct {
    int ms;
    bool look, shown, display;
  } steps[] = {
      {0, false, false, false},   {10, false, false, false}, {25, true, false, false},
      {30, false, false, false},  {49, false, false, false}, {50, true, false, false},
      {499, true, false, false},  {500, false, true, true},  {510, false, true, false},
      {600, true, true, false},   {649, true, true, false},  {650, false, true, true},
      {699, true, true, false},   {700, false, true, false}, {5000, true, true, true},
      {5001, false, true, false},
  };
  for (const auto& s : steps) {
    const auto now = start + std::chrono::milliseconds(s.ms);
    EXPECT_EQ(pace.LookDue(now), s.look) << s.ms;
    EXPECT_EQ(pace.Shown(now), s.shown) << s.ms;
    EXPECT_EQ(pace.DisplayDue(now), s.display) << s.ms;
  }
}

// How long the run may wait for its readers: until the next look is due, as LookDue takes it.
TEST(RunPace, TheWaitForReadersEndsWhenTheNextLookIsDue) {
  const RunPace::Clock::time_point start{};
  RunPace pace(start);
  const struct {
    int ms;
    bool look;  // LookDue is asked after the wait is
    int until;
  } steps[] = {
      {0, false, 25}, {24, false, 1},  {25, true, 0}, {26, false, 24}, {49, false, 1},
      {60, true, 0},  {61, false, 24}, {85, true, 0}, {400, true, 0},  {401, false, 24},
  };
  for (const auto& s : steps) {
    const auto now = start + std::chrono::milliseconds(s.ms);
    EXPECT_EQ(pace.UntilLookDue(now), std::chrono::milliseconds(s.until)) << s.ms;
    if (s.look) {
      EXPECT_TRUE(pace.LookDue(now)) << s.ms;
    }
  }
}

}  // namespace
}  // namespace sumvane
