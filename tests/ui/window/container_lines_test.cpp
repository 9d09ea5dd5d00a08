// The report run's lines reach the text area on a pace: the first block of a run at once,
// blocks that come quickly together, blocks before a long read while it goes on, and every
// line by the run's end, in the text the append rule gives.
#include "ui/container_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/output_lines.h"
#include "ui/hand_over_pace.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

using namespace std::chrono_literals;

class ContainerLinesTest : public WindowTest {
 protected:
  ContainerLinesTest() { StopRunClock(); }
  void Block(OutputLines& lines, std::u16string_view name) {
    const OutputBatch batch(lines);
    lines.Append(name);
    lines.Append(u"0={LOCALVERSION?}");
    lines.Append(u"");
  }
};

TEST_F(ContainerLinesTest, ShowsTheFirstBlockAtOnceThenOnThePaceAndTheRestAtTheEnd) {
  // "note" has no line break of its own: the first block begins with one.
  const std::u16string a = u"note\r\n[a]\r\n0={LOCALVERSION?}\r\n";
  const std::u16string b = u"[b]\r\n0={LOCALVERSION?}\r\n\r\n";
  const std::u16string c = u"[c]\r\n0={LOCALVERSION?}\r\n\r\n";
  SetText(u"note");
  {
    ContainerLines lines(Form().m_Container, RunClock());
    Block(lines, u"[a]");
    EXPECT_EQ(Text(), a);

    *runTime_ += 1ms;
    Block(lines, u"[b]");
    lines.ShowIfDue(*runTime_);  // a read
    EXPECT_EQ(Text(), a) << "held back";

    // A long read: the blocks before it show while it goes on.
    *runTime_ += 60ms;
    lines.ShowIfDue(*runTime_);  // a read
    EXPECT_EQ(Text(), a + b);

    *runTime_ += 1ms;
    Block(lines, u"[c]");
    EXPECT_EQ(Text(), a + b) << "held back";
  }
  EXPECT_EQ(Text(), a + b + c);
}

TEST_F(ContainerLinesTest, LinesJoinAcrossHandOversAsInOneText) {
  SetText(u"x\r");
  {
    ContainerLines lines(Form().m_Container, RunClock());
    *runTime_ += 1h;
    lines.Append(u"one");  // shown at once: no batch
    EXPECT_EQ(Text(), u"x\r\r\none");
    *runTime_ += 1h;
    lines.Append(u"two");
    *runTime_ += 1h;
    lines.Append(u"");
    lines.Append(u"three");  // held back
  }
  EXPECT_EQ(Text(), u"x\r\r\none\r\ntwo\r\nthree\r\n");
}

TEST_F(ContainerLinesTest, AMillionHeldCodeUnitsAreShownWithoutWaiting) {
  SetText(u"");
  ContainerLines lines(Form().m_Container, RunClock());
  Block(lines, u"[first]");
  const std::u16string line(1000, u'w');
  std::size_t shownBefore = Text().size();
  for (std::size_t held = 0; held < HandOverPace::MaximumHeld + 4000; held += line.size() + 2)
    lines.Append(line);
  EXPECT_GT(Text().size(), shownBefore + HandOverPace::MaximumHeld - 2000);
}

}  // namespace
}  // namespace sumvane::testing
