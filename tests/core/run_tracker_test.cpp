#include "core/run_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumvane {
namespace {

// One event of a run as RunListener hears it: "b N" bytes read, "e" an entry done, "l N" a long
// file of N bytes, "l?" one whose size the system did not tell.
void Apply(RunTracker& tracker, const std::string& event) {
  if (event == "e") {
    tracker.EntryDone();
  } else if (event == "l?") {
    tracker.LongFile(std::nullopt);
  } else if (event[0] == 'l') {
    tracker.LongFile(std::stoull(event.substr(2)));
  } else {
    tracker.BytesRead(std::stoul(event.substr(2)));
  }
}

TEST(RunTracker, TurnsTheEventsOfARunIntoWhereItStands) {
  constexpr std::uint64_t Steps = 100;
  const struct {
    const char* what;
    std::size_t entries;
    std::vector<std::string> events;
    std::size_t file;
    std::uint64_t read;
    std::optional<std::uint64_t> size;
    std::uint64_t steps;
  } cases[] = {
      {"before anything", 3, {}, 1, 0, std::nullopt, 0},
      {"a small file's bytes say nothing", 3, {"b 10"}, 1, 0, std::nullopt, 0},
      {"a small file done", 3, {"b 10", "e"}, 2, 0, std::nullopt, 100},
      // The first read comes before the file is known to be long, and counts.
      {"a long file counts from its first read",
       3,
       {"e", "b 100", "l 400", "b 100"},
       2,
       200,
       400,
       150},
      {"a long file of unknown size", 3, {"b 50", "l?", "b 100"}, 1, 150, std::nullopt, 0},
      {"more read than the size told (a growing file)",
       2,
       {"b 60", "l 100", "b 300"},
       1,
       360,
       100,
       100},
      // It shrank or grew after it was opened: no share of 0 bytes to take, no division by it.
      {"a long file whose size reads as 0", 2, {"b 60", "l 0", "b 300"}, 1, 360, 0, 0},
      {"a long file whose size reads as 0, after one done",
       2,
       {"e", "l 0", "b 300"},
       2,
       300,
       0,
       100},
      {"the long file's end forgets its bytes",
       3,
       {"l 400", "b 400", "e"},
       2,
       0,
       std::nullopt,
       100},
      {"the last file stays shown once done", 2, {"e", "e"}, 2, 0, std::nullopt, 200},
      {"an empty list is file 1 of 1", 0, {}, 1, 0, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunTracker tracker(c.entries);
    for (const std::string& event : c.events) Apply(tracker, event);
    const RunPosition position = tracker.Position();
    EXPECT_EQ(position.file, c.file);
    EXPECT_EQ(position.files, std::max<std::size_t>(c.entries, 1));
    EXPECT_EQ(position.read, c.read);
    EXPECT_EQ(position.size, c.size);
    EXPECT_EQ(tracker.StepsDone(Steps), c.steps);
  }
}

}  // namespace
}  // namespace sumvane
