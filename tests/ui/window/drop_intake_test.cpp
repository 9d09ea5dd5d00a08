// A drop of 20,000 names: the shell's list is walked from its start for every name asked for,
// so the intake alone takes seconds. The window answers meanwhile, says what it does, and
// stops at Esc.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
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
  // `count` names of files that do not exist, short ones (the shell's walk goes over every
  // character before the one asked for), and then `last`.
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

// A window that turned to its messages only after the intake would let all 20,000 names pass
// under one message; one that turns to them every 25 ms lets a few hundred pass, even on a fast
// machine.
TEST_F(DropIntakeTest, TheWindowAnswersOtherThreadsThroughoutTheIntakeAndSaysWhatItDoes) {
  constexpr int MostNamesTested = DroppedNames / 4;
  const Path real = folder_.Write(u"real.txt", "abc");
  std::atomic<int> tested = 0;
  const auto start = std::chrono::steady_clock::now();
  std::wstring panelWhileReading;
  files_.beforeExistenceTest = [&](int testedSoFar) {
    tested = testedSoFar;
    if (testedSoFar % 1000 == 0 && std::chrono::steady_clock::now() - start > 1s &&
        panelWhileReading.empty()) {
      panelWhileReading = Form().p_DragDrop.Caption();
    }
  };
  SentMessageWatch watch(Form().Handle(), tested);
  Drop(NamesThen(real));
  watch.Stop();
  EXPECT_LE(watch.MostWorkWaited(), MostNamesTested)
      << "names tested while a message waited, of " << tested;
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
  const auto start = std::chrono::steady_clock::now();
  bool pressed = false;
  int tested = 0;
  files_.beforeExistenceTest = [&](int count) {
    tested = count;
    if (!pressed && std::chrono::steady_clock::now() - start > 1s) {
      pressed = true;
      PostMessageW(Form().m_Container.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    }
  };
  Drop(NamesThen(real));
  ASSERT_TRUE(pressed) << "the intake was over within a second";
  EXPECT_LT(tested, DroppedNames) << "the names after the stop are not asked for";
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
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  files_.beforeExistenceTest = [&](int) {
    if (!closed && std::chrono::steady_clock::now() - start > 1s) {
      closed = true;
      PostMessageW(Form().Handle(), WM_CLOSE, 0, 0);
    }
  };
  Drop(NamesThen(real));
  ASSERT_TRUE(closed) << "the intake was over within a second";
  EXPECT_EQ(files_.opened, 0);
  ASSERT_TRUE(IsWindow(Form().Handle())) << "the window outlives the intake that was on its stack";
  App().Run();  // returns once the main window is destroyed
  EXPECT_FALSE(IsWindow(Form().Handle()));
  EXPECT_EQ(Form().PendingFiles(), nullptr) << "FormDestroy ran";
}

}  // namespace
}  // namespace sumvane::testing
