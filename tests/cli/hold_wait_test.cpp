#include "cli/hold_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sumvane {
namespace {

using namespace std::chrono_literals;

// What one try finds: a refusal of the face's own, or a file that another holds (not locked) or
// that the name no longer holds (replaced by the holder before).
struct Found {
  std::optional<ReplaceOutcome> refusal;
  bool locked = true;
  bool nameHoldsOpened = true;
};

constexpr Found Free{};
constexpr Found Held{std::nullopt, false, true};
constexpr Found Replaced{std::nullopt, true, false};

// Each try finds the next of `found`, the last one again and again; time moves only by the
// pauses.
class FakeHoldCalls final : public HoldCalls {
 public:
  explicit FakeHoldCalls(std::vector<Found> found) : found_(std::move(found)) {}

  std::optional<HeldBytes> Open() override {
    now_ = found_[std::min<std::size_t>(tries, found_.size() - 1)];
    ++tries;
    if (now_.refusal) return HeldBytes::Refused(*now_.refusal);
    return std::nullopt;
  }
  bool TryLock() override { return now_.locked; }
  bool NameHoldsOpened() override { return now_.nameHoldsOpened; }
  HeldBytes ReadHeld() override {
    HeldBytes held;
    held.read.outcome = FileBytes::Outcome::Read;
    held.read.bytes = "read at try " + std::to_string(tries);
    return held;
  }
  Clock::time_point Now() const override { return time_; }
  void Pause(std::chrono::milliseconds pause) override {
    time_ += pause;
    ++pauses;
  }

  int tries = 0;
  int pauses = 0;

 private:
  std::vector<Found> found_;
  Found now_;
  Clock::time_point time_{};
};

TEST(WaitForHold, TriesAgainAfterAPauseUntilTheFileIsFreeOrTheWaitHasPassed) {
  const struct {
    const char* what;
    std::vector<Found> found;
    std::chrono::milliseconds wait;
    std::string read;  // empty when refused
    ReplaceOutcome refusal;
    int tries;
  } cases[] = {
      {"free at once", {Free}, 0ms, "read at try 1", {}, 1},
      {"held for two tries", {Held, Held, Free}, 1000ms, "read at try 3", {}, 3},
      {"replaced while this one waited", {Replaced, Free}, 1000ms, "read at try 2", {}, 2},
      {"held and then replaced", {Held, Replaced, Replaced, Free}, 1000ms, "read at try 4", {}, 4},
      // Tries at 0, 50 and 100 ms: the one at the wait's end still counts.
      {"freed at the try at the wait's end", {Held, Held, Free}, 100ms, "read at try 3", {}, 3},
      {"held past the wait", {Held}, 100ms, "", ReplaceOutcome::Busy, 3},
      {"held past the wait, just", {Held}, 99ms, "", ReplaceOutcome::Busy, 3},
      {"held, no wait", {Held}, 0ms, "", ReplaceOutcome::Busy, 1},
      {"replaced past the wait", {Replaced}, 100ms, "", ReplaceOutcome::Busy, 3},
      {"a refusal at once",
       {Found{ReplaceOutcome::LinkLoop}},
       1000ms,
       "",
       ReplaceOutcome::LinkLoop,
       1},
      {"a refusal after a wait",
       {Held, Found{ReplaceOutcome::ReadOnly}},
       1000ms,
       "",
       ReplaceOutcome::ReadOnly,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHoldCalls calls(c.found);
    const HeldBytes held = WaitForHold(calls, c.wait);
    EXPECT_EQ(held.read.bytes, c.read);
    if (c.read.empty()) {
      EXPECT_EQ(held.refusal, c.refusal);
    }
    EXPECT_EQ(calls.tries, c.tries);
    EXPECT_EQ(calls.pauses, c.tries - 1);
  }
}

TEST(WaitForHold, TriesOncePerPauseOverTheWholeWait) {
  FakeHoldCalls calls({Held});
  WaitForHold(calls, 1s);
  EXPECT_EQ(calls.tries, 21);
}

}  // namespace
}  // namespace sumvane
