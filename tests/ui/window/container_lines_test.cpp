// The report run's lines reach the text area on a pace: the first block of a run at once,
// blocks that come quickly together, blocks before a long read while it goes on, and every
// line by the run's end, in the text the append rule gives.
#include "ui/container_lines.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// Held text is a second copy of the report: past a million code units it goes to the area
// without waiting, a slice after every line, so that no more than that stays held.
TEST_F(ContainerLinesTest, NoMoreThanAMillionCodeUnitsStayHeld) {
  SetText(u"");
  ContainerLines lines(Form().m_Container, RunClock());
  Block(lines, u"[first]");
  const std::u16string line(1000, u'w');
  std::size_t appended = Text().size();
  while (appended < HandOverPace::MaximumHeld + 200 * line.size()) {
    lines.Append(line);
    appended += line.size() + 2;
  }
  EXPECT_GE(Text().size() + HandOverPace::MaximumHeld + line.size() + 2, appended);
}

// Much held text goes over a slice of whole lines at a time, however long the wait for it was;
// slice after slice, the area ends with the text that one hand-over would give.
TEST_F(ContainerLinesTest, HandsOverWholeLinesASliceAtATime) {
  SetText(u"note");
  std::u16string all = u"note";
  {
    ContainerLines lines(Form().m_Container, RunClock());
    Block(lines, u"[first]");
    all = Text();
    for (int i = 0; i < 2000; ++i) {
      // Names of one to a hundred characters, some outside the basic plane.
      const std::u16string name = u"[" + std::u16string(1 + i % 100, u'n') + u"\U0001F600]";
      Block(lines, name);
      all += name + u"\r\n0={LOCALVERSION?}\r\n\r\n";
    }
    ASSERT_GT(all.size(), 8 * HandOverPace::FirstSlice);
    // Each slice ends with the line that reaches its limit; the limit doubles, as the
    // stopped clock says that the control took no time.
    constexpr std::size_t LongestLine = 120;
    std::size_t limit = HandOverPace::FirstSlice;
    std::size_t slices = 0;
    while (lines.Holding()) {
      const std::size_t before = Text().size();
      *runTime_ += 1h;
      lines.ShowIfDue(*runTime_);
      const std::u16string text = Text();
      ASSERT_LE(text.size() - before, limit + LongestLine) << "slice " << slices;
      ASSERT_EQ(text.substr(text.size() - 2), u"\r\n") << "a slice ends with its line";
      ASSERT_EQ(text, all.substr(0, text.size()));
      limit *= 2;
      ++slices;
    }
    EXPECT_GE(slices, 4u);
  }
  EXPECT_EQ(Text(), all);
}

// The control pays for its whole text at every change: where the area already holds a long
// report, a slice is at least a TextShare-th of it, not FirstSlice.
TEST_F(ContainerLinesTest, ASliceGrowsWithTheTextAlreadyInTheArea) {
  const std::u16string line = std::u16string(98, u'r') + u"\r\n";
  std::u16string report;
  while (report.size() < 4 * HandOverPace::TextShare * HandOverPace::FirstSlice) report += line;
  SetText(report);
  ContainerLines lines(Form().m_Container, RunClock());
  Block(lines, u"[first]");
  for (int i = 0; i < 1000; ++i) Block(lines, u"[" + std::u16string(100, u'n') + u"]");
  const std::size_t before = Text().size();
  *runTime_ += 1h;
  lines.ShowIfDue(*runTime_);
  EXPECT_GE(Text().size() - before, 4 * HandOverPace::FirstSlice - 200);
}

// The text that the run itself handed over costs the control as much as what the area held
// before: once the run has added more than the area held, each slice is a TextShare-th of the
// whole text, not of the text before the run.
TEST_F(ContainerLinesTest, ASliceGrowsWithTheTextTheRunAdded) {
  const std::u16string line = std::u16string(98, u'r') + u"\r\n";
  std::u16string report;
  while (report.size() < HandOverPace::TextShare * HandOverPace::FirstSlice) report += line;
  SetText(report);
  ContainerLines lines(Form().m_Container, RunClock());
  Block(lines, u"[first]");
  for (int i = 0; i < 3200; ++i) Block(lines, u"[" + std::u16string(100, u'n') + u"]");
  constexpr std::size_t LongestLine = 104;
  std::size_t largest = 0;
  while (lines.Holding()) {
    const std::size_t before = Text().size();
    *runTime_ += 1h;
    lines.ShowIfDue(*runTime_);
    const std::size_t slice = Text().size() - before;
    if (!lines.Holding()) break;  // the last slice is what was left
    ASSERT_GE(slice + LongestLine, before / HandOverPace::TextShare) << "at " << before;
    largest = std::max(largest, slice);
  }
  EXPECT_GT(Text().size(), 2 * report.size());
  EXPECT_GT(largest, HandOverPace::FirstSlice + HandOverPace::FirstSlice / 4);
}

LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR paints) {
  if (message == WM_PAINT) ++*reinterpret_cast<int*>(paints);
  return DefSubclassProc(window, message, wParam, lParam);
}

// Drawing costs the control its whole text's length, so the area is drawn on a pace of its own:
// at once the first time, then not within MinimumDrawInterval of the last drawing, at the next
// look after that, and always at the run's end.
TEST_F(ContainerLinesTest, DrawsTheAreaOnItsOwnPaceAndAtTheEnd) {
  int paints = 0;
  const HWND area = Form().m_Container.Handle();
  ASSERT_TRUE(SetWindowSubclass(area, CountPaints, 1, reinterpret_cast<DWORD_PTR>(&paints)));
  SetText(u"");
  UpdateWindow(area);
  paints = 0;
  {
    ContainerLines lines(Form().m_Container, RunClock());
    Block(lines, u"[a]");
    EXPECT_EQ(paints, 1) << "the first block is drawn at once";
    *runTime_ += HandOverPace::MinimumInterval;
    Block(lines, u"[b]");
    EXPECT_EQ(Text(), u"[a]\r\n0={LOCALVERSION?}\r\n\r\n[b]\r\n0={LOCALVERSION?}\r\n\r\n");
    EXPECT_EQ(paints, 1) << "handed over, not yet drawn";
    *runTime_ += HandOverPace::MinimumDrawInterval;
    lines.ShowIfDue(*runTime_);  // a read
    EXPECT_EQ(paints, 2);
    *runTime_ += HandOverPace::MinimumInterval;
    Block(lines, u"[c]");
    EXPECT_EQ(paints, 2);
  }
  EXPECT_EQ(paints, 3) << "the run's end draws what is left";
  RemoveWindowSubclass(area, CountPaints, 1);
}

}  // namespace
}  // namespace sumvane::testing
