// A drop of 20,000 names, each tested for a file of its name, which takes a while: the window
// answers meanwhile, says what it does, and stops at Esc. Each test lasts 1 ms on the window's run
// clock, so that what the intake shows follows the names tested, not the machine's speed.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ui/panel_text.h"
#include "ui/window/sent_message_watch.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

using namespace std::chrono_literals;

constexpr int DroppedNames = 20000;

class DropIntakeTest : public WindowTest {
 protected:
  DropIntakeTest() { StopRunClock(); }
  // Called by every existence test, which then lasts 1 ms on the run clock.
  void PassTestTime() { *runTime_ += 1ms; }

  // `count` names of files that do not exist, and then `last`.
  static std::vector<Path> NamesThen(const Path& last, int count = DroppedNames - 1) {
    std::vector<Path> names;
    for (int i = 0; i < count; ++i) {
      const std::string digits = std::to_string(100000 + i);
      names.push_back(u"C:\\n\\" + Path(digits.begin(), digits.end()));
    }
    names.push_back(last);
    return names;
  }

  TempFolder folder_;
};

// The existence tests, which may wait on a share that stopped answering, are made on a reader of
// the intake's own: none on the window's thread, which answers other threads meanwhile and says
// what it does.
TEST_F(DropIntakeTest, TheWindowAnswersOtherThreadsThroughoutTheIntakeAndSaysWhatItDoes) {
  const Path real = folder_.Write(u"real.txt", "abc");
  std::atomic<int> tested = 0;
  std::atomic<int> testedOnTheWindowsThread = 0;
  const DWORD windowsThread = GetCurrentThreadId();
  std::wstring panelWhileReading;
  files_.beforeExistenceTest = [&](int testedSoFar) {
    tested = testedSoFar;
    if (GetCurrentThreadId() == windowsThread) ++testedOnTheWindowsThread;
    // The panel is the window thread's to change: read from here once it says something, in
    // one message, since the text may change between asking its length and asking it.
    for (int look = 0; testedSoFar == 10000 && look < 500 && panelWhileReading.empty(); ++look) {
      wchar_t shown[256] = {};
      GetWindowTextW(Form().p_DragDrop.Handle(), shown, 256);
      const std::wstring panel = shown;
      if (panel != DropHint)
        panelWhileReading = panel;
      else
        Sleep(10);
    }
    PassTestTime();
  };
  SentMessageWatch watch(Form().Handle(), tested);
  Drop(NamesThen(real));
  watch.Stop();
  EXPECT_EQ(testedOnTheWindowsThread, 0) << "of " << tested;
  EXPECT_GE(watch.Answered(), 5);
  const std::wstring prefix = L"   Reading the dropped names: ";
  EXPECT_EQ(panelWhileReading.substr(0, prefix.size()), prefix);
  EXPECT_NE(panelWhileReading.find(L" of 20,000"), std::wstring::npos);
  EXPECT_EQ(Text(), ExpectedBlock(u"real.txt", "abc"));
  EXPECT_EQ(Form().p_DragDrop.Caption(), DropHint);
}

// Esc during the intake: nothing is run, nothing pending, the text is as it was; the next
// drop works as always.
TEST_F(DropIntakeTest, EscDuringTheIntakeRunsNothingAndLeavesTheText) {
  const Path real = folder_.Write(u"real.txt", "abc");
  SetText(u"notes");
  int tested = 0;
  files_.beforeExistenceTest = [&](int count) {
    tested = count;
    if (count == 10000) PostMessageW(Form().m_Container.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    PassTestTime();
  };
  Drop(NamesThen(real));
  EXPECT_LT(tested, DroppedNames) << "the names after the stop are not tested";
  EXPECT_EQ(Text(), u"notes");
  EXPECT_EQ(files_.opened, 0);
  ASSERT_NE(Form().PendingFiles(), nullptr);
  EXPECT_TRUE(Form().PendingFiles()->empty());
  EXPECT_EQ(Form().p_DragDrop.Caption(), DropHint);
  EXPECT_TRUE(Form().btn_Browse.Enabled());

  files_.beforeExistenceTest = nullptr;
  Drop({real});
  const std::u16string block = ExpectedBlock(u"real.txt", "abc");
  // Appended after a line of the user's: the block's empty line closes the text.
  EXPECT_EQ(Text(), u"notes\r\n" + block.substr(0, block.size() - 2));
}

// Closing the window during the intake stops it; nothing is run, and the window then closes as
// always: FormDestroy runs and the message loop ends.
TEST_F(DropIntakeTest, ClosingTheWindowDuringTheIntakeRunsNothingAndEndsTheProgram) {
  const Path real = folder_.Write(u"real.txt", "abc");
  int tested = 0;
  files_.beforeExistenceTest = [&](int count) {
    tested = count;
    if (count == 10000) PostMessageW(Form().Handle(), WM_CLOSE, 0, 0);
    PassTestTime();
  };
  Drop(NamesThen(real));
  EXPECT_LT(tested, DroppedNames);
  EXPECT_EQ(files_.opened, 0);
  ASSERT_TRUE(IsWindow(Form().Handle())) << "the window outlives the intake that was on its stack";
  App().Run();  // returns once the main window is destroyed
  EXPECT_FALSE(IsWindow(Form().Handle()));
  EXPECT_EQ(Form().PendingFiles(), nullptr) << "FormDestroy ran";
}

}  // namespace
}  // namespace sumvane::testing
